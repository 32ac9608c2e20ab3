// A decoded save text with any number of shop entries (the first byte chooses it).
#include "fuzz/FuzzTarget.h"
#include "fuzz/SaveTextProperties.h"

TW_FUZZ_TARGET(save_text) {
    if (input.empty()) return;
    const size_t shopEntries = static_cast<unsigned char>(input[0]) % (fuzz::kGameShopEntries + 4);
    fuzz::CheckSaveText(input.substr(1), shopEntries);
}
