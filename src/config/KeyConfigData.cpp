/*
 * Static storage starts zeroed, so loaded reads 0 until the file reader fills it.
 */
#include "config/KeyConfigData.h"

KeyConfigData g_KeyCfg;
