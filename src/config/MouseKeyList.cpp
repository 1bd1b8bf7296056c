// The mouse key list of the key page: the three modes' default keys with their row rectangles.

#include <cstring>

#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "config/KeyConfigData.h"
#include "config/SensorTable.h"

namespace {

// The row rectangle lives in the record's reserved words 4-19 (left, top, right, bottom).
void StoreRowRect(KeyInfo& key, const RECT& rect) {
    const int32_t words[4] = {rect.left, rect.top, rect.right, rect.bottom};
    static_assert(sizeof words == sizeof key.reserved0);
    std::memcpy(key.reserved0, words, sizeof words);
}

RECT RowRect(int row, int keyY, int keyH) {
    int top = keyY + row * (keyH + 25);
    return RECT{45, top, 224, top + 25};
}

} // namespace

RECT MouseKeyRowRect(const KeyInfo& key) {
    int32_t words[4];
    std::memcpy(words, key.reserved0, sizeof words);
    return RECT{words[0], words[1], words[2], words[3]};
}

void PrepareMouseKeyList() {
    KeyInfo* list = gVar.ms.MsKeyList;
    const SensorCfg* sensor = pSensorCfg;
    if (KeyConfigUsable())
        std::memcpy(list, g_KeyCfg.file.keySets, sizeof gVar.ms.MsKeyList);
    else if (sensor)
        std::memcpy(list, sensor->KeyTable, sizeof gVar.ms.MsKeyList);
    else
        std::memset(list, 0, sizeof gVar.ms.MsKeyList);

    // Rows past the visible count repeat the rectangles from the top.
    const int visibleRows = gVar.ViewKeyNum < 1 ? kMouseKeys : gVar.ViewKeyNum;
    const int keyY = sensor ? sensor->KEYY : 0;
    const int keyH = sensor ? sensor->KEYH : 0;
    for (int mode = 0; mode < kMouseModes; ++mode)
        for (int row = 0; row < kMouseKeys; ++row) {
            KeyInfo& key = list[mode * kMouseKeys + row];
            StoreRowRect(key, RowRect(row % visibleRows, keyY, keyH));
            key.MatrixInx = sensor ? sensor->KeyTable[mode][row].MatrixInx : 0;
        }

    for (int row = 0; row < kMouseKeys; ++row)
        if (list[row].MatrixInx != list[kMouseKeys + row].MatrixInx) ShowConfigWarning(L"Matrix index repeat");
}
