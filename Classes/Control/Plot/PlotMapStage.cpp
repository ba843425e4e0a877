/*
 * Keeps the one stage pointer that the whole program shares, without owning it.
 */
#include "Control/Plot/PlotMapStage.h"

namespace {
PlotMapStage* installed = nullptr;
}

PlotMapStage* PlotMapStage::getStage() { return installed; }
void PlotMapStage::setStage(PlotMapStage* stage) { installed = stage; }
