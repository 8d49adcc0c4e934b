/*
 * Creates the content store's long-lived services, each on a node of its own; StorageManager takes
 * over both path arguments and comes before the services that follow it.
 */
#include "content/content_services.h"

#include "content/cloud/s3_connection.h"
#include "content/logs/send_log.h"
#include "content/storage/storage_manager.h"
#include "content/theme/initializer.h"

namespace orvale {

void CreateContentServices(std::filesystem::path internalStorage, std::vector<std::filesystem::path> cards) {
    Node::Create("StorageManager").Add<StorageManager>(std::move(internalStorage), std::move(cards));
    Node::Create("S3Connection").Add<S3Connection>();
    Node::Create("SendLog").Add<SendLog>();
    Node::Create("Initializer").Add<Initializer>();
}

}  // namespace orvale
