#pragma once

namespace orvale {

// Makes the catalogue's persistent services. They need the content store's, and the dialog service.
void CreateCatalogueServices();

}  // namespace orvale
