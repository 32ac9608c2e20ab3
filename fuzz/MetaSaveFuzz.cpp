// "MetaSave00.json" as the meta save reads it.
#include "fuzz/FuzzTarget.h"
#include "persistence/CrossSceneScript.h"

TW_FUZZ_TARGET(meta_save) {
    tumblewick::MetaSaveData read;
    std::string error;
    if (!engine::FromJson(input, read, &error)) {
        // A message names what is wrong; it never carries the file.
        TW_FUZZ_CHECK(!error.empty() && error.size() < 400);
        return;
    }
    tumblewick::MetaSaveData again{!read.MusicVolume, !read.SFXVolume};
    TW_FUZZ_CHECK(engine::FromJson(engine::ToJson(read), again));
    TW_FUZZ_CHECK(again.MusicVolume == read.MusicVolume && again.SFXVolume == read.SFXVolume);
}
