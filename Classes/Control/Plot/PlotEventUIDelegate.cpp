#include "Control/Plot/PlotEventUIDelegate.h"

namespace {
PlotEventUIDelegate* installed = nullptr;  // retained
}

PlotEventUIDelegate* PlotEventUIDelegate::getDelegate() { return installed; }

void PlotEventUIDelegate::setDelegate(PlotEventUIDelegate* delegate) {
    if (delegate == installed) return;
    if (delegate) delegate->retain();
    if (installed) installed->release();
    installed = delegate;
}
