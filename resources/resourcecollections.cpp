#include "resourcecollections.h"

#include <QtGlobal>

void registerResourceCollections()
{
    Q_INIT_RESOURCE(photoshop_plugin_rc);
    Q_INIT_RESOURCE(pswebview_rc);
    Q_INIT_RESOURCE(spectrum_components_rc);
}
