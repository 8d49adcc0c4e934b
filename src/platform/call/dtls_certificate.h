#pragma once

#include <string>
#include <string_view>

#include "runtime/core/result.h"

namespace orvale {

// A self-signed ECDSA P-256 certificate and its private key, both in PEM, for one DTLS connection.
Result<std::string> NewDtlsCertificate();

// The certificate's SHA-256 fingerprint as a description gives it: "sha-256 " and the digest in hexadecimal pairs.
// webrtcbin writes a wrong one for a certificate that is given it with its key, so a link writes its own.
Result<std::string> CertificateFingerprint(std::string_view pem);

// The SDP description with each a=fingerprint line giving `fingerprint`.
std::string WithFingerprint(std::string_view description, std::string_view fingerprint);

// From the first call on, every DTLS connection that the process makes has a certificate of its own. webrtcbin would
// give all of them one certificate, made once for the process: a peer that takes a new link's offer on the connection
// that it has then sees the same fingerprint, keeps its old DTLS session, and never answers the new link's handshake.
void GiveEachConnectionItsOwnCertificate();

}  // namespace orvale
