#include "platform/call/dtls_certificate.h"

#include <gst/gst.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <array>
#include <memory>
#include <mutex>

#include "platform/call/media_section_name.h"
#include "platform/movie/gstreamer.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

template <auto Free>
struct Freeing {
    template <class T>
    void operator()(T* value) const {
        Free(value);
    }
};
using OwnedKey = std::unique_ptr<EVP_PKEY, Freeing<EVP_PKEY_free>>;
using OwnedCertificate = std::unique_ptr<X509, Freeing<X509_free>>;
using Memory = std::unique_ptr<BIO, Freeing<BIO_free>>;

constexpr long kValidSeconds = 30L * 24 * 60 * 60;

Result<> Sign(X509& certificate, EVP_PKEY& key) {
    X509_NAME* name = X509_get_subject_name(&certificate);
    const auto* commonName = reinterpret_cast<const unsigned char*>("orvale call");
    const bool made =
        X509_set_version(&certificate, 2) == 1 &&
        ASN1_INTEGER_set(X509_get_serialNumber(&certificate), static_cast<long>(g_random_int() >> 1)) == 1 &&
        X509_gmtime_adj(X509_getm_notBefore(&certificate), -24 * 60 * 60) != nullptr &&
        X509_gmtime_adj(X509_getm_notAfter(&certificate), kValidSeconds) != nullptr &&
        X509_set_pubkey(&certificate, &key) == 1 &&
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0) == 1 &&
        X509_set_issuer_name(&certificate, name) == 1 && X509_sign(&certificate, &key, EVP_sha256()) > 0;
    if (!made) return Error{"a DTLS certificate could not be signed"};
    return {};
}

using Constructed = void (*)(GObject*);

Constructed& DecoderConstructed() {
    static Constructed original = nullptr;
    return original;
}

// Before anything reads the decoder's certificate: webrtcbin writes its fingerprint into descriptions, and the decoder
// makes its connection with it.
void ConstructDecoder(GObject* decoder) {
    DecoderConstructed()(decoder);
    if (const Result<std::string> pem = NewDtlsCertificate()) {
        g_object_set(decoder, "pem", pem->c_str(), nullptr);
    } else {
        Log::Warning("A call's connection keeps the process's certificate: {}", pem.Failure().message);
    }
}

}  // namespace

Result<std::string> NewDtlsCertificate() {
    const OwnedKey key(EVP_EC_gen("P-256"));
    const OwnedCertificate certificate(X509_new());
    if (!key || !certificate) return Error{"a DTLS key could not be made"};
    if (Result<> made = Sign(*certificate, *key); !made) return made.Failure();
    const Memory pem(BIO_new(BIO_s_mem()));
    if (!pem || PEM_write_bio_X509(pem.get(), certificate.get()) != 1 ||
        PEM_write_bio_PrivateKey(pem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        return Error{"a DTLS certificate could not be written"};
    }
    char* text = nullptr;
    const long size = BIO_get_mem_data(pem.get(), &text);
    return std::string(text, static_cast<std::size_t>(size));
}

Result<std::string> CertificateFingerprint(std::string_view pem) {
    const Memory text(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    const OwnedCertificate certificate(text ? PEM_read_bio_X509(text.get(), nullptr, nullptr, nullptr) : nullptr);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    if (!certificate || X509_digest(certificate.get(), EVP_sha256(), digest.data(), &size) != 1) {
        return Error{"the DTLS certificate cannot be read"};
    }
    std::string fingerprint = "sha-256 ";
    for (unsigned i = 0; i < size; ++i) fingerprint += fmt::format("{}{:02X}", i == 0 ? "" : ":", digest[i]);
    return fingerprint;
}

std::string WithFingerprint(std::string_view description, std::string_view fingerprint) {
    constexpr std::string_view kFingerprint = "a=fingerprint:";
    std::string written;
    EachDescriptionLine(description, [&](std::string_view line, std::string_view end) {
        written.append(line.starts_with(kFingerprint) ? std::string(kFingerprint).append(fingerprint) : line)
            .append(end);
    });
    return written;
}

void GiveEachConnectionItsOwnCertificate() {
    static std::once_flag given;
    std::call_once(given, [] {
        const gst::Owned<GstElementFactory> factory(gst_element_factory_find("dtlsdec"));
        if (!factory) return;
        const gst::Owned<GstPluginFeature> loaded(gst_plugin_feature_load(GST_PLUGIN_FEATURE(factory.get())));
        const GType type = loaded ? gst_element_factory_get_element_type(GST_ELEMENT_FACTORY(loaded.get())) : 0;
        if (type == 0) return;
        // The class stays referenced for the whole run, so the change holds for every decoder made after it.
        GObjectClass* decoderClass = G_OBJECT_CLASS(g_type_class_ref(type));
        DecoderConstructed() = decoderClass->constructed;
        decoderClass->constructed = ConstructDecoder;
    });
}

}  // namespace orvale
