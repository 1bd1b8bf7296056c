#include <cwchar>

#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"

SensorCfg* pSensorCfg = nullptr;

void set_cur_sensor(uint32_t id) {
    gVar.ms.CurSensor = id;
    pSensorCfg = nullptr;
    // An absent section's slot has id 0, so id 0 never has a description.
    if (id != 0)
        for (SensorCfg& cfg : gVar.ms.Sensors)
            if (cfg.Sensor == id) {
                pSensorCfg = &cfg;
                return;
            }
    wchar_t text[64];
    swprintf(text, 64, L"set_cur_sensor:  pSensorCfg=null for 0x%04x", id);
    ShowConfigError(text);
}
