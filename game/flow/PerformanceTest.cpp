/*
 * Sets the ended flag before invoking the event, so listeners already see IsEnd as true.
 */
#include "game/flow/PerformanceTest.h"

void PerformanceTest::CallEndTestingEvent(float result, PerformanceTest* test) {
    IsEnd = true;
    EndTestingEvent.Invoke(result, test);
}
