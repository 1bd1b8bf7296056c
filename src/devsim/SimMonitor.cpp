/*
 * Simulates a device that only sends input. Both feature calls fail with a framing error, and
 * Press builds the 3-byte input report for one of the three configured switch keys.
 */
#include "devsim/SimMonitor.h"

#include "devsim/SimText.h"

namespace {
const std::vector<SimInterface> kInterfaces = {{SimRole::Monitor, 12, 1, 3, 0, 0}};
constexpr uint8_t kConsumerReport = 2;
constexpr uint8_t kSwitchMarker = 0x30;
} // namespace

SimMonitor::SimMonitor(const SimBytes& switchKeys) : SimDevice(SimDeviceKind::Monitor), m_switchKeys(switchKeys) {
    // A shorter key list is padded with zeros and a longer one is cut, so Press can always index 0
    // to 2.
    m_switchKeys.resize(3, 0);
}

const std::vector<SimInterface>& SimMonitor::Interfaces() const {
    return kInterfaces;
}

DWORD SimMonitor::SetFeature(SimRole, const uint8_t*, int) {
    return kSimFramingError;
}
DWORD SimMonitor::GetFeature(SimRole, uint8_t*, int) {
    return kSimFramingError;
}

bool SimMonitor::Press(const std::wstring& button, SimBytes* report, std::wstring* error) {
    if (button.size() != 1 || button[0] < L'0' || button[0] > L'2') {
        *error = L"the key sets are 0, 1 and 2";
        return false;
    }
    *report = {kConsumerReport, m_switchKeys[button[0] - L'0'], kSwitchMarker};
    return true;
}

std::wstring SimMonitor::Summary() const {
    return L"  key-set switch keys " + HexPairs(m_switchKeys) + L"\n";
}
