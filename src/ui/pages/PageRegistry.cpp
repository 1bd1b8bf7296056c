/*
 * Builds a slot-to-factory table from PageList.h, expanded once as declarations and once as
 * entries; a lookup returns the first factory listed for the slot, or null.
 */
#include "ui/pages/PageRegistry.h"

#define TESSEL_PAGE(slot, factory) std::unique_ptr<CMainPage> factory(IPageHost& host);
#include "ui/pages/PageList.h"
#undef TESSEL_PAGE

namespace {

struct PageEntry {
    PageSlot slot;
    PageFactory create;
};

#define TESSEL_PAGE(slot, factory) {slot, &factory},
const PageEntry kPages[] = {
#include "ui/pages/PageList.h"
};
#undef TESSEL_PAGE

} // namespace

PageFactory FactoryOfSlot(PageSlot slot) {
    for (const PageEntry& entry : kPages)
        if (entry.slot == slot) return entry.create;
    return nullptr;
}
