// The toolbar entry reader on any bytes: it must stay inside them, accept exactly the resources whose
// count fits, give back the words as stored, and number every button within the entry list.
#include <cstdlib>
#include <vector>

#include "menu/ToolbarResourceReader.h"

namespace {

void Check(bool bCondition) {
    if (!bCondition) {
        std::abort();
    }
}

uint16_t WordAt(const uint8_t* pData, size_t offset) {
    return static_cast<uint16_t>(pData[offset] | (pData[offset + 1] << 8));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    // An exact-size copy, so that the sanitizer sees any read past the end.
    const std::vector<uint8_t> bytes(pData, pData + nSize);
    ToolbarResourceReader::Toolbar toolbar;
    toolbar.commandIds = {0xABCD};
    const bool ok = ToolbarResourceReader::Read(bytes.data(), bytes.size(), &toolbar);
    const bool fits = nSize >= 8 && 8 + 2 * size_t{WordAt(pData, 6)} <= nSize;
    Check(ok == fits);
    if (!ok) {
        Check(toolbar.commandIds.size() == 1 && toolbar.commandIds[0] == 0xABCD);
        return 0;
    }
    Check(toolbar.commandIds.size() == WordAt(pData, 6));
    int buttons = 0;
    for (size_t i = 0; i < toolbar.commandIds.size(); ++i) {
        Check(toolbar.commandIds[i] == WordAt(pData, 8 + 2 * i));
        Check(ToolbarResourceReader::ImageNumber(toolbar.commandIds, i) == buttons);
        const int index = ToolbarResourceReader::SourceIndex(toolbar.commandIds, toolbar.commandIds[i]);
        Check(index >= 0 && static_cast<size_t>(index) < toolbar.commandIds.size());
        if (toolbar.commandIds[i] != 0) {
            ++buttons;
        }
    }
    return 0;
}
