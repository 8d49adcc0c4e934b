#pragma once

#include "content/cloud/object_fetch.h"

namespace orvale {

// Tells the user that the object is given up, in the way that suits what is running, and clears `successDL`.
void ErrorDownload(const ObjectFetch& fetch, const Error& error);
// A download that the user stopped fails as one whose scenario record could not be fetched.
void DownloadCancelled(const JsonScenario& scenario);

}  // namespace orvale
