// The mouse lighting tab's page: its class follows the mouse's traits.
#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "ui/pages/mouse/LedMs2Light.h"
#include "ui/pages/mouse/LedMsCedarSig.h"
#include "ui/pages/mouse/LedMsCedarStd.h"

std::unique_ptr<CMainPage> CreateMouseLightingPage(IPageHost& host) {
    // Standard and TwoZones get their own page classes; FiveEffects, and any value the switch does
    // not list, fall through to the CedarSig page.
    switch (ConfiguredMouseTraits().lightingPage) {
    case MouseLightingPage::Standard:
        return MakePage<CLedMsDlg_CedarStd>(host);
    case MouseLightingPage::TwoZones:
        return MakePage<CLedMsDlg_2Light>(host);
    case MouseLightingPage::FiveEffects:
        break;
    }
    return MakePage<CLedMsDlg_CedarSig>(host);
}
