// piecegen: writes the piece templates into content/Pieces and the display meshes into
// content/Meshes. Run it after changing a shape and commit what it writes.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "pieces/Catalogue.h"
#include "tools/piecegen/JsonWriter.h"
#include "tools/piecegen/Pieces.h"

namespace {

bool Write(const std::filesystem::path& file, const piecegen::Json& json) {
    std::ofstream out(file, std::ios::binary);
    out << piecegen::WriteJson(json);
    if (!out) std::cerr << "piecegen: cannot write " << file << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path content = argc > 1 ? argv[1] : PIECEGEN_DEFAULT_CONTENT_DIR;
    std::filesystem::create_directories(content / "Pieces");
    bool ok = true;
    for (const auto& page : {tumblewick::BasePage(), tumblewick::FunPage()}) {
        for (const auto& entry : page) {
            const std::string name = tumblewick::TemplateName(entry);
            const piecegen::Json piece = piecegen::BuildPiece(entry.code, name);
            if (piece.is_null()) {
                std::cerr << "piecegen: no shape for " << name << "\n";
                ok = false;
                continue;
            }
            ok = Write(content / "Pieces" / (name + ".json"), piece) && ok;
        }
    }
    return ok ? 0 : 1;
}
