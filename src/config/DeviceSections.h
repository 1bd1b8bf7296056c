#pragma once
// The device sections of cfg.ini and the key tables that start-up loads after the per-user folder exists.

// Reads the mouse, keyboard and pad sections as MsFw, KbFw and PadFw ask for them.
void ReadDeviceSections();
// Start-up's key tables: the mouse key list when there is a mouse (from keycfg.kyg when start-up read one
// before), the Fn keys and (with ShowGest) the gesture keys for the first keyboard family.
void LoadKeyTables();
