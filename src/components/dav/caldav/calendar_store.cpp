/*
 * Resets the calendar state in widening steps: clear() includes resetEvent(), which includes
 * resetResults(). PRODID and VERSION outlast all three, as only restoreDefaults() sets them back.
 */
#include "components/dav/caldav/calendar_store.h"

namespace corvane {

void CalendarStore::restoreDefaults() {
    calendar.productId = "Veldmark Corvane CALDAV/S Component - www.veldmark.example";
    calendar.version = "2.0";
}

void CalendarStore::resetEvent() {
    // What must survive is moved out before the old calendar is overwritten as a whole, so a field
    // not named here is reset.
    Calendar fresh;
    fresh.productId = std::move(calendar.productId);
    fresh.version = std::move(calendar.version);
    // The host's custom properties stay, those of the object read go with it.
    fresh.customProperties = std::move(calendar.customProperties);
    fresh.takeItem({}, {});
    calendar = std::move(fresh);
    resetResults();
}

void CalendarStore::resetResults() {
    href.clear();
    resourceStatus.clear();
    etag.clear();
    calendarData.clear();
    serverProductId.clear();
    serverVersion.clear();
    freeBusy.clear();
}

void CalendarStore::clear() {
    resetEvent();
    collection = {};
    filter = {};
    expandRecurringEvents = false;
}

Status CalendarStore::setEventType(int type) {
    // Checked before the cast, so a refused value such as 4 leaves the event type as it was.
    if (type < 0 || type > static_cast<int>(CalendarItemType::FreeBusy))
        return fail(CORVANE_ERR_INVALID_ENUMERATION, "Invalid value for EventType.");
    calendar.item.eventType = static_cast<CalendarItemType>(type);
    return {};
}

void CalendarStore::addCustomProperty(std::string name, std::string value, std::string parameters) {
    // Appends without looking for the name, so a name added twice is there twice.
    calendar.customProperties.push_back({{std::move(name), std::move(parameters), std::move(value)}, {}});
}

} // namespace corvane
