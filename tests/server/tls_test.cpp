// plumvale-server over HTTPS keeps to the same time-outs: a client that never finishes its TLS
// handshake is dropped, and the others are served meanwhile.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>

#include "server_backends.h"
#include "support/raw_socket.h"

namespace servertest {
namespace {

using plumvale::test::RawSocket;

using namespace std::chrono_literals;

// A self-signed certificate for 127.0.0.1, made for the test.
void WriteCertificate(const std::string& certFile, const std::string& keyFile) {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Both offsets are seconds from now, so the certificate is valid from this moment for one hour.
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, as a self-signed certificate needs. This has to come
  // before X509_sign, because the signature covers the names, dates, serial and public key set
  // above.
  X509_set_issuer_name(cert, name);
  X509_sign(cert, key, EVP_sha256());
  FILE* f = std::fopen(keyFile.c_str(), "wb");
  // The key is written without a cipher or passphrase, since the server options below carry only
  // the two file paths.
  PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  f = std::fopen(certFile.c_str(), "wb");
  PEM_write_X509(f, cert);
  std::fclose(f);
  X509_free(cert);
  EVP_PKEY_free(key);
}

TEST(ServerTls, AStalledHandshakeIsDroppedAndOthersAreServed) {
  nettest::TempFolder folder;
  const std::string cert = (folder.path() / "cert.pem").string();
  const std::string key = (folder.path() / "key.pem").string();
  WriteCertificate(cert, key);
  plumvale::server::SqliteStorage storage((folder.path() / "server.sqlite").string());
  auto options = Options();
  options.certFile = cert;
  options.keyFile = key;
  options.connections.headTimeout = 1.0;
  plumvale::server::GameServer server(storage, options);
  ASSERT_TRUE(server.Start()) << server.Error();
  EXPECT_EQ(server.BaseUrl().rfind("https://", 0), 0u);

  RawSocket stalled(server.Port());
  // Sent before the real request, so that the request meets a server already holding an unfinished
  // handshake. Three bytes do not fill even the five-byte TLS record header, so the server can
  // only wait for more.
  ASSERT_TRUE(stalled.Send("\x16\x03\x01"));  // the start of a ClientHello, and then nothing
  httplib::SSLClient client("127.0.0.1", server.Port());
  // The certificate is in no trust store, so a verifying client would reject the connection.
  client.enable_server_certificate_verification(false);
  auto r = client.Post("/plum_vale/game_data", "device_id=d&patch=1",
                       "application/x-www-form-urlencoded");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_NE(r->body.find("m_DATA_VERSION"), std::string::npos);
  // The head time-out of 1 s set above has to end the handshake; waiting up to 3 s leaves slack.
  EXPECT_TRUE(stalled.ClosedByServer(3s));
}

}  // namespace
}  // namespace servertest
