#pragma once

#include "runtime/scene/world.h"

namespace orvale {

// The catalogue's share of the configuration.
struct CatalogueSettings {
    static CatalogueSettings& Get() { return State<CatalogueSettings>(); }

    // Resource lists that a status check asks for at once.
    int statusFetches = 32;
    // How long a download that someone waits for runs before its screen offers to cancel it.
    double cancelAfterSeconds = 30;
};

// Makes the catalogue's persistent services. They need the content store's, and the dialog service.
void CreateCatalogueServices();

}  // namespace orvale
