/*
 * Turns the host part of a URL into its canonical text, or refuses it. A leading '[' leads to the
 * IPv6 parser, an opaque host is checked and percent-encoded byte by byte, and any other host is
 * percent-decoded, mapped to ASCII, checked for forbidden characters and only then tested for
 * being an IPv4 address. That order matters because each step reads the output of the one before:
 * digits and dots may appear only after decoding and mapping. Failure is passed up as nullopt. The
 * only shared state is the ICU object, opened on first use.
 */
#include "server/url_host.h"

#include <unicode/uidna.h>

#include <memory>
#include <vector>

#include "server/percent_encoding.h"
#include "server/unicode_text.h"

namespace qv {
namespace {

bool is_forbidden_host_code_point(unsigned char c) {
  switch (c) {
    case 0x00: case '\t': case '\n': case '\r': case ' ': case '#': case '/': case ':': case '<':
    case '>': case '?': case '@': case '[': case '\\': case ']': case '^': case '|':
      return true;
    default:
      return false;
  }
}

bool is_forbidden_domain_code_point(unsigned char c) {
  return is_forbidden_host_code_point(c) || c <= 0x1F || c == '%' || c == 0x7F;
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Returns at least one part, even for empty input, so callers may use back() without a check.
// Empty parts are kept: "a." gives "a" and "". The parts are views into `text` and must not
// outlive it.
std::vector<std::string_view> split_on_dots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    if (dot == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
}

// Values beyond 2^40 are held at 2^40: every use only compares them with smaller bounds.
constexpr std::uint64_t kNumberCap = std::uint64_t{1} << 40;

// The prefix picks the radix: "0x10" is 16, "010" is 8, and "08" fails because 8 is not an octal
// digit. A bare "0x" leaves no digits and counts as 0, while a wholly empty part fails.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view input) {
  if (input.empty()) return std::nullopt;
  int radix = 10;
  if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
    radix = 16;
    input.remove_prefix(2);
  } else if (input.size() >= 2 && input[0] == '0') {
    radix = 8;
    input.remove_prefix(1);
  }
  std::uint64_t value = 0;
  for (char c : input) {
    int digit = hex_digit_value(c);
    if (digit < 0 || digit >= radix) return std::nullopt;
    value = value * radix + digit;
    // Capping after each digit also keeps the next multiplication within 64 bits, however long the
    // input is.
    if (value > kNumberCap) value = kNumberCap;
  }
  return value;
}

// Decides whether a domain must be read as IPv4. One trailing dot is ignored, so "1.2.3.4." still
// counts. The all-digits test is separate because "08" is no valid number yet must still lead to
// the IPv4 parser and fail there, not pass as a domain.
bool ends_in_a_number(std::string_view input) {
  std::vector<std::string_view> parts = split_on_dots(input);
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  std::string_view last = parts.back();
  bool all_digits = !last.empty();
  for (char c : last) all_digits = all_digits && is_ascii_digit(c);
  return all_digits || parse_ipv4_number(last).has_value();
}

bool starts_with_ace_prefix(std::string_view label) {
  return label.size() >= 4 && equals_ignoring_ascii_case(label.substr(0, 4), "xn--");
}

struct UidnaClose {
  void operator()(UIDNA* idna) const { uidna_close(idna); }
};

// UTS #46 with the URL Standard's flags: CheckBidi and CheckJoiners on, non-transitional,
// UseSTD3ASCIIRules off (the forbidden code points are checked afterwards). ICU's UTS #46
// object is immutable once opened, so one serves every thread.
const UIDNA* url_idna() {
  // Opened once, on first use. A failed open is remembered as null for the rest of the process,
  // and domain_to_ascii then refuses the hosts that need ICU.
  static const std::unique_ptr<UIDNA, UidnaClose> idna = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UIDNA, UidnaClose> opened(uidna_openUTS46(
        UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_NONTRANSITIONAL_TO_UNICODE,
        &status));
    if (U_FAILURE(status)) opened.reset();
    return opened;
  }();
  return idna.get();
}

// The errors the URL Standard's flags leave out: CheckHyphens and VerifyDnsLength are off.
constexpr std::uint32_t kIgnoredIdnaErrors = UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                                             UIDNA_ERROR_DOMAIN_NAME_TOO_LONG | UIDNA_ERROR_LEADING_HYPHEN |
                                             UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;

// The URL Standard's domain to ASCII. Plain ASCII without A-labels only needs lower-casing;
// everything else goes through UTS #46 ToASCII.
std::optional<std::string> domain_to_ascii(const std::string& domain) {
  bool ascii = true;
  for (unsigned char c : domain) ascii = ascii && c < 0x80;
  bool has_ace_label = false;
  // An "xn--" label is ASCII already but carries encoded Unicode, so it must go through ICU to be
  // validated.
  for (std::string_view label : split_on_dots(domain)) has_ace_label = has_ace_label || starts_with_ace_prefix(label);
  if (ascii && !has_ace_label) {
    std::string out = domain;
    for (char& c : out) c = ascii_lower(c);
    return out;
  }
  const UIDNA* idna = url_idna();
  // The bound keeps both the input length and the buffer size, twice the input plus 64, within
  // ICU's 32-bit lengths.
  if (idna == nullptr || domain.size() > static_cast<std::size_t>(INT32_MAX / 4)) return std::nullopt;
  std::string out(domain.size() * 2 + 64, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    // The length is explicit, so a NUL from percent-decoding reaches the code-point check.
    std::int32_t length = uidna_nameToASCII_UTF8(idna, domain.data(), static_cast<std::int32_t>(domain.size()),
                                                 out.data(), static_cast<std::int32_t>(out.size()), &info, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
      // On overflow ICU reports the full length it needs, so a single retry with that size is
      // enough.
      out.assign(static_cast<std::size_t>(length) + 1, '\0');
      continue;
    }
    // Per-label problems arrive in info.errors, not in status, so both are tested. A zero length
    // means that mapping removed every character, which is refused too.
    if (U_FAILURE(status) || (info.errors & ~kIgnoredIdnaErrors) != 0 || length <= 0) return std::nullopt;
    out.resize(static_cast<std::size_t>(length));
    return out;
  }
  return std::nullopt;
}

std::string serialize_ipv4(std::uint32_t address) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += std::to_string((address >> shift) & 0xFF);
    if (shift > 0) out.push_back('.');
  }
  return out;
}

// A '%' is copied unchanged, so existing escapes survive without being encoded twice. The refusal
// comes first: a tab or NUL fails, while another control byte such as 0x01 becomes "%01".
std::optional<std::string> parse_opaque_host(std::string_view input) {
  std::string out;
  for (unsigned char c : input) {
    if (is_forbidden_host_code_point(c)) return std::nullopt;
    if (c <= 0x1F || c >= 0x7F) {
      append_percent_encoded(out, c);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

}  // namespace

std::optional<std::uint32_t> parse_ipv4(std::string_view input) {
  std::vector<std::string_view> parts = split_on_dots(input);
  // Drops one trailing dot, as ends_in_a_number does. For empty input the single empty part stays
  // and fails as a number below, so `numbers` is never empty when back() is read.
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  for (std::string_view part : parts) {
    auto number = parse_ipv4_number(part);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  // The last number fills all the bytes the earlier ones leave. For "127.1" there are two numbers,
  // so the last may be anything below 2^24, and the result is (127 << 24) + 1, which is 127.0.0.1.
  // With four numbers the limit is 256.
  std::uint64_t limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
  if (numbers.back() >= limit) return std::nullopt;
  std::uint64_t address = numbers.back();
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
  return static_cast<std::uint32_t>(address);
}

// Fills `address` from the left and remembers in `compress` the index just after the "::", then
// moves the later pieces to the right end. The input comes without brackets.
std::optional<std::array<std::uint16_t, 8>> parse_ipv6(std::string_view input) {
  std::array<std::uint16_t, 8> address{};
  std::size_t piece = 0;
  std::optional<std::size_t> compress;
  std::size_t p = 0;
  // Reading past the end gives -1, which equals no byte, so the lookaheads below need no bounds
  // checks.
  const auto at = [&](std::size_t i) -> int { return i < input.size() ? static_cast<unsigned char>(input[i]) : -1; };

  if (at(p) == ':') {
    if (at(p + 1) != ':') return std::nullopt;
    p += 2;
    // The "::" itself takes up one piece, left at zero, so it stands for at least one zero piece.
    compress = ++piece;
  }
  while (at(p) != -1) {
    // Guards the array: text after eight filled pieces is refused before anything is written.
    if (piece == 8) return std::nullopt;
    if (at(p) == ':') {
      if (compress) return std::nullopt;
      ++p;
      compress = ++piece;
      continue;
    }
    unsigned value = 0;
    std::size_t length = 0;
    while (length < 4 && at(p) != -1 && hex_digit_value(static_cast<char>(at(p))) >= 0) {
      value = value * 16 + hex_digit_value(static_cast<char>(at(p)));
      ++p;
      ++length;
    }
    if (at(p) == '.') {
      if (length == 0) return std::nullopt;
      // The digits just read as hex belong to a dotted IPv4 tail, so step back and read them again
      // as decimal. The tail fills two pieces, hence the limit of 6 for its starting index.
      p -= length;
      if (piece > 6) return std::nullopt;
      int numbers_seen = 0;
      while (at(p) != -1) {
        std::optional<unsigned> ipv4_piece;
        if (numbers_seen > 0) {
          if (at(p) == '.' && numbers_seen < 4) {
            ++p;
          } else {
            return std::nullopt;
          }
        }
        if (!is_ascii_digit(static_cast<char>(at(p)))) return std::nullopt;
        while (at(p) != -1 && is_ascii_digit(static_cast<char>(at(p)))) {
          unsigned number = static_cast<unsigned>(at(p) - '0');
          if (!ipv4_piece) {
            ipv4_piece = number;
          } else if (*ipv4_piece == 0) {
            return std::nullopt;
          } else {
            ipv4_piece = *ipv4_piece * 10 + number;
          }
          if (*ipv4_piece > 255) return std::nullopt;
          ++p;
        }
        // Two decimal numbers share one piece: 192 then 168 gives 192 * 256 + 168 = 0xC0A8. The
        // index moves on after the second and the fourth.
        address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + *ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece;
      }
      if (numbers_seen != 4) return std::nullopt;
      break;
    }
    if (at(p) == ':') {
      ++p;
      // A lone colon at the end, as in "1:", is refused. In "1::" the second colon is still there
      // and the next round takes it as the compression.
      if (at(p) == -1) return std::nullopt;
    } else if (at(p) != -1) {
      return std::nullopt;
    }
    address[piece++] = static_cast<std::uint16_t>(value);
  }
  if (compress) {
    // For "1::2" the loop leaves 1 at index 0 and 2 at index 2, with compress 2 and piece 3. One
    // swap moves the 2 to index 7, and the zeros it trades places with fill the gap.
    std::size_t swaps = piece - *compress;
    piece = 7;
    while (piece != 0 && swaps > 0) {
      std::swap(address[piece], address[*compress + swaps - 1]);
      --piece;
      --swaps;
    }
  } else if (piece != 8) {
    return std::nullopt;
  }
  return address;
}

std::string serialize_ipv6(const std::array<std::uint16_t, 8>& address) {
  // The first longest run of two or more zero pieces is written as "::".
  std::optional<std::size_t> compress;
  // Starting at 1 keeps a single zero piece from being compressed, and the strict comparison below
  // lets the first of equally long runs win.
  std::size_t best = 1;
  for (std::size_t i = 0; i < 8;) {
    if (address[i] != 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < 8 && address[j] == 0) ++j;
    if (j - i > best) {
      best = j - i;
      compress = i;
    }
    i = j;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  bool ignore_zero = false;
  for (std::size_t i = 0; i < 8; ++i) {
    if (ignore_zero && address[i] == 0) continue;
    ignore_zero = false;
    if (compress == i) {
      // After an earlier piece its own colon is already written, so one more completes the "::".
      // 1:0:0:2:0:0:0:3 becomes "1:0:0:2::3".
      out += i == 0 ? "::" : ":";
      ignore_zero = true;
      continue;
    }
    std::string piece;
    for (int shift = 12; shift >= 0; shift -= 4) {
      int digit = (address[i] >> shift) & 0xF;
      // Skips leading zeros, but always writes the last digit so that a zero piece appears as "0".
      if (!piece.empty() || digit != 0 || shift == 0) piece.push_back(kHex[digit]);
    }
    out += piece;
    if (i != 7) out.push_back(':');
  }
  return out;
}

std::optional<std::string> parse_host(std::string_view input, HostKind kind) {
  if (!input.empty() && input.front() == '[') {
    if (input.back() != ']' || input.size() < 2) return std::nullopt;
    auto address = parse_ipv6(input.substr(1, input.size() - 2));
    if (!address) return std::nullopt;
    return "[" + serialize_ipv6(*address) + "]";
  }
  if (kind == HostKind::opaque) return parse_opaque_host(input);
  // Decoding happens once and before the forbidden check, so "%2F" becomes '/' and is refused, and
  // "%2541" becomes "%41" and is refused for its '%'.
  std::string domain = utf8_lossy(percent_decode(input));
  auto ascii = domain_to_ascii(domain);
  if (!ascii) return std::nullopt;
  for (unsigned char c : *ascii) {
    if (is_forbidden_domain_code_point(c)) return std::nullopt;
  }
  if (ends_in_a_number(*ascii)) {
    auto address = parse_ipv4(*ascii);
    if (!address) return std::nullopt;
    return serialize_ipv4(*address);
  }
  return ascii;
}

}  // namespace qv
