/*
 * Checks the parsing and verification of minisign files against keys and signatures that the
 * minisign program makes while the tests run, so the fixture needs that program on the PATH.
 * MinisignTest holds two key pairs and one large file. Its tests sign the file, damage the
 * signature text by decoding, changing and re-encoding it, and hand the result to verify_text,
 * which asks both the in-memory and the descriptor verifier and expects one answer. The tests
 * outside the fixture feed the parser a fixed key line and the key in the embedded configuration.
 */
#include "updater/minisign.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <functional>

#include "context/configuration.h"
#include "updater/testing/test_support.h"

namespace qv::updater {
namespace {

using testing::MinisignKeyPair;
using testing::TempDir;
using Form = MinisignKeyPair::Form;

// A final line feed adds no empty entry: "a\nb\n" gives two lines. In a minisign file, index 0 is
// then the untrusted comment and index 1 the base64 line.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Ends the last line with a line feed too, so splitting and joining a text that ended with one
// gives it back unchanged.
std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// Rewrites the bytes of the signature line (algorithm, key id, signature).
std::string with_signature_bytes(const std::string& signature_text, const std::function<void(std::string&)>& change) {
  auto lines = split_lines(signature_text);
  // at() throws when there is no second line, as with the empty text that sign() returns on
  // failure; past it, lines[1] below is in range.
  std::string bytes = MinisignKeyPair::unbase64(lines.at(1));
  // Offsets for `change`: bytes 0 and 1 are the algorithm, 2 to 9 the key id, 10 to 73 the
  // signature.
  change(bytes);
  lines[1] = MinisignKeyPair::base64(bytes);
  return join_lines(lines);
}

// Prefixes parse failures with "key: " or "signature: ", so a case can tell text that was refused
// from a signature that parsed but did not verify.
std::expected<void, std::string> verify_text(const std::string& key_text, const std::string& signature_text,
                                             const std::filesystem::path& file) {
  auto key = parse_minisign_public_key(key_text);
  if (!key) return std::unexpected("key: " + key.error());
  auto signature = parse_minisign_signature(signature_text);
  if (!signature) return std::unexpected("signature: " + signature.error());
  std::string content = testing::read_text(file);
  auto in_memory =
      verify_minisign(*key, *signature, {reinterpret_cast<const std::uint8_t*>(content.data()), content.size()});
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  auto from_file = verify_minisign_file(*key, *signature, fd);
  ::close(fd);
  // EXPECT rather than ASSERT: a disagreement is recorded, and the caller still gets the in-memory
  // result.
  EXPECT_EQ(in_memory.has_value(), from_file.has_value());
  // error() may be read only when there is no value, so the texts are compared only when both
  // verifiers refused.
  if (!in_memory && !from_file) {
    EXPECT_EQ(in_memory.error(), from_file.error());
  }
  return in_memory;
}

class MinisignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a missing
    // key.
    ASSERT_TRUE(ours.ok() && theirs.ok()) << "minisign could not make a key pair";
    file = dir.path() / "Quorvane.AppImage";
    // More than one read buffer, so the file is hashed in pieces.
    std::string content(200'000, 'q');
    // Every seventh byte gets i % 251: index 7 holds 7 and index 252 holds 1. The pattern repeats
    // only after 7 * 251 = 1757 bytes, so neighbouring blocks of 4096 bytes, for instance, differ,
    // and hashing them out of order would show.
    for (std::size_t i = 0; i < content.size(); i += 7) content[i] = static_cast<char>(i % 251);
    testing::write_text(file, content);
  }

  TempDir dir;
  MinisignKeyPair ours;
  MinisignKeyPair theirs;
  std::filesystem::path file;
};

TEST_F(MinisignTest, SignaturesMadeByMinisignVerifyInBothForms) {
  for (Form form : {Form::prehashed, Form::legacy}) {
    std::string signature = ours.sign(file, form, "timestamp:1 file:Quorvane.AppImage");
    // sign() gives empty text when minisign fails; stopping here keeps that apart from a parser
    // error.
    ASSERT_FALSE(signature.empty());
    auto parsed = parse_minisign_signature(signature);
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    EXPECT_EQ(parsed->algorithm, form == Form::legacy ? MinisignAlgorithm::legacy : MinisignAlgorithm::prehashed);
    EXPECT_EQ(parsed->trusted_comment, "timestamp:1 file:Quorvane.AppImage");
    auto verified = verify_text(ours.public_key_text(), signature, file);
    EXPECT_TRUE(verified.has_value()) << verified.error();
  }
}

TEST_F(MinisignTest, RefusesEverythingButTheRightKeysSignatureOfTheSameFile) {
  const std::string good = ours.sign(file);
  const std::string good_legacy = ours.sign(file, Form::legacy);
  const std::string foreign = theirs.sign(file);
  // The decoded key line starts with the two algorithm bytes, so the id is the eight bytes from
  // offset 2, the same place as in a signature line.
  const std::string our_id = MinisignKeyPair::unbase64(split_lines(ours.public_key_text()).at(1)).substr(2, 8);
  std::filesystem::path tampered = dir.path() / "tampered";
  std::string content = testing::read_text(file);
  // Flips one bit in the middle, at index 100,000. The length stays the same, so only the content
  // can give the change away.
  content[content.size() / 2] ^= 1;
  testing::write_text(tampered, content);

  struct Case {
    const char* name;
    std::string signature;
    std::filesystem::path file;
    // A prefix of the error, which lets a case leave out a changing part such as the altered key
    // id.
    std::string expected;
  };
  // Each case gets past the checks before the one it aims at. Another key's signature under our id
  // passes the id comparison and must fail on the signature itself; its global signature is wrong
  // too, so the expected text also fixes which is reported first. A legacy signature covers the
  // file's bytes, so relabelled "ED" it is compared with the hash and fails. Dropping one byte
  // leaves 73 of the 74 that a signature line needs.
  const std::vector<Case> cases = {
      {"tampered file", good, tampered, "the signature does not match the file"},
      {"tampered file, legacy form", good_legacy, tampered, "the signature does not match the file"},
      {"another key's signature", foreign, file,
       "the signature was made with key " + key_id_text(parse_minisign_signature(foreign)->key_id) +
           ", not with the update key " + key_id_text(parse_minisign_public_key(ours.public_key_text())->key_id)},
      {"another key's signature under our key id",
       with_signature_bytes(foreign, [&](std::string& b) { b.replace(2, 8, our_id); }), file,
       "the signature does not match the file"},
      {"our signature under another key id", with_signature_bytes(good, [](std::string& b) { b[5] ^= 0x40; }), file,
       "the signature was made with key"},
      {"legacy signature relabelled as prehashed",
       with_signature_bytes(good_legacy, [](std::string& b) { b[1] = 'D'; }), file,
       "the signature does not match the file"},
      {"altered trusted comment",
       [&] {
         auto lines = split_lines(good);
         // The signature of the file is untouched and still verifies, which leaves the global
         // signature, made over the old comment, as the only thing to fail.
         lines[2] = "trusted comment: timestamp:0";
         return join_lines(lines);
       }(),
       file, "the signature's trusted comment has been altered"},
      {"unknown algorithm", with_signature_bytes(good, [](std::string& b) { b[0] = 'X'; }), file,
       "signature: the signature uses an unknown algorithm"},
      {"short signature line", with_signature_bytes(good, [](std::string& b) { b.pop_back(); }), file,
       "signature: the signature line is malformed"},
      {"no trusted comment", join_lines({split_lines(good)[0], split_lines(good)[1]}), file,
       "signature: a minisign signature has"},
      {"empty", "", file, "signature: a minisign signature has"},
  };
  for (const Case& c : cases) {
    auto verified = verify_text(ours.public_key_text(), c.signature, c.file);
    // Must be fatal: the next line reads error(), which exists only on a refusal.
    ASSERT_FALSE(verified.has_value()) << c.name;
    EXPECT_TRUE(verified.error().starts_with(c.expected)) << c.name << ": " << verified.error();
  }
}

TEST_F(MinisignTest, KeyIdReadsAsMinisignPrintsIt) {
  std::string comment = split_lines(ours.public_key_text()).at(0);
  auto key = parse_minisign_public_key(ours.public_key_text());
  ASSERT_TRUE(key.has_value()) << key.error();
  // The id is read as a little-endian number, so its bytes appear reversed: 10 20 30 40 50 60 70
  // 80 reads 8070605040302010. The comment line that minisign wrote serves as the reference.
  EXPECT_EQ(comment, "untrusted comment: minisign public key " + key_id_text(key->key_id));
}

TEST_F(MinisignTest, FilesAreReadAsTextOrAsTheirBase64) {
  std::string text = ours.public_key_text();
  EXPECT_EQ(minisign_file_text(text), text);
  EXPECT_EQ(minisign_file_text(MinisignKeyPair::base64(text)), text);
  // White space around the base64 is ignored.
  EXPECT_EQ(minisign_file_text("  " + MinisignKeyPair::base64(text) + "\n"), text);
  EXPECT_FALSE(minisign_file_text("not base64!").has_value());
  // Decoding is not enough: "hello" is valid base64 content but not the text of a minisign file.
  EXPECT_FALSE(minisign_file_text(MinisignKeyPair::base64("hello")).has_value());
  EXPECT_FALSE(minisign_file_text("").has_value());
}

TEST(MinisignPublicKey, MalformedKeysAreRefused) {
  const std::string line = "RWS0NjYa47H+Bn300kuMR7CBlsebCBrg2w0MjNIILD1RyMWXCQC7y+xY";
  EXPECT_TRUE(parse_minisign_public_key("untrusted comment: k\n" + line + "\n").has_value());
  // Carriage returns before the line feeds are accepted.
  EXPECT_TRUE(parse_minisign_public_key("untrusted comment: k\r\n" + line + "\r\n").has_value());
  // In order: no text, no comment line, a wrong comment prefix, a key line short by three bytes, a
  // third line, and a line of the right 42 bytes that starts with "ED", which marks a prehashed
  // signature and not a key.
  for (std::string bad : {std::string(""), line, "comment: k\n" + line, "untrusted comment: k\n" + line.substr(4),
                          "untrusted comment: k\n" + line + "\nmore\n",
                          "untrusted comment: k\n" + MinisignKeyPair::base64("ED" + std::string(40, 'x'))}) {
    EXPECT_FALSE(parse_minisign_public_key(bad).has_value()) << bad;
  }
}

TEST(MinisignPublicKey, TheConfiguredUpdateKeyIsAMinisignKey) {
  AppConfig config = parse_configuration(embedded_configuration_text());
  auto text = minisign_file_text(config.updater.pubkey);
  ASSERT_TRUE(text.has_value()) << text.error();
  auto key = parse_minisign_public_key(*text);
  ASSERT_TRUE(key.has_value()) << key.error();
  // Ties the comment to the key bytes: a comment line kept from another key would name a different
  // id.
  EXPECT_NE(text->find(key_id_text(key->key_id)), std::string::npos);
}

}  // namespace
}  // namespace qv::updater
