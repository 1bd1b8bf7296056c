// The mouse lighting tab's page: its class follows the second byte of the mouse family code.
#include "config/GlobalVars.h"
#include "ui/pages/mouse/LedMs2Light.h"
#include "ui/pages/mouse/LedMsCedarSig.h"
#include "ui/pages/mouse/LedMsCedarStd.h"

std::unique_ptr<CMainPage> CreateMouseLightingPage(IPageHost& host) {
    switch ((gVar.MsFw >> 8) & 0xFF) {
    case 0:
        return MakePage<CLedMsDlg_CedarStd>(host);
    case 3:
        return MakePage<CLedMsDlg_2Light>(host);
    default:
        return MakePage<CLedMsDlg_CedarSig>(host);
    }
}
