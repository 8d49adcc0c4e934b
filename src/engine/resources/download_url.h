#pragma once

namespace orvale {

// Where a movie streams from. The numbers are stored in resource lists.
enum class DownloadURL {
    S3_Bucket = 0,        // the scenario's folder in the content bucket
    Quillmar_orvale = 1,  // the streaming service, one folder per movie
    Other = 2,            // the record's own address
};

}  // namespace orvale
