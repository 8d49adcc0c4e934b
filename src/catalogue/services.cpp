#include "catalogue/services.h"

#include "catalogue/downloads/p2p_connection.h"
#include "catalogue/downloads/pre_download_cycle.h"
#include "catalogue/downloads/pre_download_manager.h"
#include "catalogue/preparation/scenario_manager.h"

namespace orvale {

void CreateCatalogueServices() {
    Node::Create("P2PConnection").Add<P2PConnection>();
    Node::Create("ScenarioManager").Add<ScenarioManager>();
    Node::Create("PreDownloadCycle").Add<PreDownloadCycle>();
    Node::Create("PreDownloadManager").Add<PreDownloadManager>();
}

}  // namespace orvale
