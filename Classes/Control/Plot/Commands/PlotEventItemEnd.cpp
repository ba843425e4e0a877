/*
 * Finishes the script from begin by handing "state" to eventForceEnd.
 */
#include "Control/Plot/Commands/PlotEventItemEnd.h"

void PlotEventItemEnd::begin() {
    PlotEventItem::begin();
    eventForceEnd(_data->getParameter("state"));
}
