/*
 * Turns the text of an address into a URL record, or into an error kind when it cannot be one.
 * BasicParser::parse checks the length, cleans the input and gives it to a StateMachine, whose
 * run() hands one byte per step, and at last the end marker, to the method of the current state.
 * The states gather a piece in buffer_ up to its delimiter, then store it in url_. They steer the
 * reading through pointer_, counting on run() to add one after the step, so a state that wants its
 * byte read again takes one off.
 */
#include "url/basic_parser.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "text/valid_utf8.hpp"
#include "url/code_points.hpp"
#include "url/host.hpp"
#include "url/percent_encode.hpp"
#include "url/scheme.hpp"

namespace quillmere::url::detail {
namespace {

// URL Standard 4.4: the states of the basic URL parser.
enum class State {
  SchemeStart,
  Scheme,
  NoScheme,
  SpecialRelativeOrAuthority,
  PathOrAuthority,
  Relative,
  RelativeSlash,
  SpecialAuthoritySlashes,
  SpecialAuthorityIgnoreSlashes,
  Authority,
  Host,
  Port,
  File,
  FileSlash,
  FileHost,
  PathStart,
  Path,
  OpaquePath,
  Query,
  Fragment,
};

// Lies outside 0 to 255, the values run() gives c_ for input bytes, so no byte can pass for the
// end.
constexpr int END_OF_INPUT = -1;

// Basic URL parser, input preprocessing, on the input read as scalar values:
// invalid UTF-8 becomes U+FFFD, as the Encoding Standard's decoder gives it.
std::string preprocess(std::string_view input) {
  // Strip leading and trailing C0 control or space.
  while (!input.empty() && is_c0_control_or_space(input.front())) input.remove_prefix(1);
  while (!input.empty() && is_c0_control_or_space(input.back())) input.remove_suffix(1);
  // Remove all ASCII tab or newline.
  std::string decoded = text::valid_utf8(input);
  // Comes after decoding, so that a removed tab cannot join two broken halves: C3, tab, A9 gives
  // two U+FFFD and not one "é".
  std::erase_if(decoded, is_ascii_tab_or_newline);
  return decoded;
}

// URL Standard, "single-dot URL path segment" and "double-dot URL
// path segment", ASCII case-insensitively. The path buffer is already
// percent-encoded, so "%2e" is still text here.
bool is_dot_segment(std::string_view s, std::initializer_list<std::string_view> spellings) {
  // The longest spelling, "%2e%2e", has six characters, so a longer segment is turned down without
  // being copied.
  if (s.size() > 6) return false;
  std::string lower(s);
  std::ranges::transform(lower, lower.begin(), ascii_lower);
  return std::ranges::find(spellings, lower) != spellings.end();
}

bool is_single_dot_segment(std::string_view s) { return is_dot_segment(s, {".", "%2e"}); }

bool is_double_dot_segment(std::string_view s) {
  return is_dot_segment(s, {"..", ".%2e", "%2e.", "%2e%2e"});
}

class StateMachine {
 public:
  // The base is borrowed, not copied: it must outlive run(). Null means there is no base.
  StateMachine(std::string input, const UrlRecord* base) : input_(std::move(input)), base_(base) {}

  std::expected<UrlRecord, ParseErrorKind> run();

 private:
  using Step = std::expected<void, ParseErrorKind>;

  Step scheme_start_state();
  Step scheme_state();
  Step no_scheme_state();
  Step special_relative_or_authority_state();
  Step path_or_authority_state();
  Step relative_state();
  Step relative_slash_state();
  Step special_authority_slashes_state();
  Step special_authority_ignore_slashes_state();
  Step authority_state();
  Step host_state();
  Step port_state();
  Step file_state();
  Step file_slash_state();
  Step file_host_state();
  Step path_start_state();
  Step path_state();
  Step opaque_path_state();
  Step query_state();
  Step fragment_state();
  Step step();

  // The scheme is set only through here, because special_ must match it: special_ decides whether
  // "\" is a slash, whether a host is opaque and how a query is encoded.
  void set_scheme(std::string scheme) {
    url_.scheme = std::move(scheme);
    special_ = is_special_scheme(url_.scheme);
  }
  // Whether c is "/" or, for a special URL, "\".
  bool is_slash() const { return c_ == '/' || (special_ && c_ == '\\'); }
  bool remaining_starts_with(char c) const {
    const auto next = static_cast<std::size_t>(pointer_ + 1);
    return next < input_.size() && input_[next] == c;
  }
  // "The code point substring from pointer to the end of the input".
  std::string_view rest() const {
    // pointer_ may equal the input's size, which gives an empty view; substr would throw for
    // anything beyond that.
    return std::string_view(input_).substr(static_cast<std::size_t>(pointer_));
  }
  // "Set state to `state` and decrease pointer by 1": the state then reads
  // the same code point again.
  void step_back_into(State state) {
    state_ = state;
    // At the end of the input this puts pointer_ below the size, so run() goes round once more and
    // the new state sees the end too.
    --pointer_;
  }
  // Replaces a query taken from the base with an empty one. An address that ends in "?" thus has
  // an empty query, which is not the same as none.
  void begin_query() {
    url_.query.emplace();
    state_ = State::Query;
  }
  void begin_fragment() {
    url_.fragment.emplace();
    state_ = State::Fragment;
  }
  // Needs a base. The relative states that call it are entered only after a check that there is
  // one.
  void copy_authority_from_base() {
    url_.username = base_->username;
    url_.password = base_->password;
    url_.host = base_->host;
    url_.port = base_->port;
  }
  void shorten_path();

  std::string input_;
  const UrlRecord* base_;
  UrlRecord url_;
  State state_ = State::SchemeStart;
  // The piece being read: the lower-cased scheme, the raw bytes of an authority or host, the
  // digits of a port, or a path segment already percent-encoded. A state that finishes a piece
  // empties it, except where file_host_state hands a drive letter on.
  std::string buffer_;
  bool at_sign_seen_ = false;
  bool inside_brackets_ = false;
  bool password_token_seen_ = false;
  bool special_ = false;
  // Signed, because between a step and the increment in run() it can be -1, when the input is to
  // be read from its first byte again.
  std::ptrdiff_t pointer_ = 0;
  int c_ = END_OF_INPUT;
};

// URL Standard, "shorten a URL's path".
void StateMachine::shorten_path() {
  auto& path = url_.path;
  if (url_.scheme == "file" && path.size() == 1 && is_normalized_windows_drive_letter(path[0])) {
    return;
  }
  // With no segment left, a further ".." changes nothing.
  if (!path.empty()) path.pop_back();
}

std::expected<UrlRecord, ParseErrorKind> StateMachine::run() {
  // Basic URL parser: run the state machine until, after a step, the
  // pointer points at the EOF code point.
  const auto size = static_cast<std::ptrdiff_t>(input_.size());
  // The loop has no condition of its own, since the end must be stepped through as well: that is
  // where the states store their last piece.
  for (pointer_ = 0;; ++pointer_) {
    // Without the cast to unsigned char, a byte such as 0xFF could become -1 where char is signed
    // and be taken for the end.
    c_ = pointer_ < size ? static_cast<unsigned char>(input_[pointer_]) : END_OF_INPUT;
    if (auto result = step(); !result) return std::unexpected(result.error());
    // Tested before the increment, so a state that stepped back from the end keeps the loop alive.
    if (pointer_ >= size) break;
  }
  // Moves the record out and leaves the other members as they are, so a machine serves for one
  // run.
  return std::move(url_);
}

StateMachine::Step StateMachine::step() {
  switch (state_) {
    case State::SchemeStart:
      return scheme_start_state();
    case State::Scheme:
      return scheme_state();
    case State::NoScheme:
      return no_scheme_state();
    case State::SpecialRelativeOrAuthority:
      return special_relative_or_authority_state();
    case State::PathOrAuthority:
      return path_or_authority_state();
    case State::Relative:
      return relative_state();
    case State::RelativeSlash:
      return relative_slash_state();
    case State::SpecialAuthoritySlashes:
      return special_authority_slashes_state();
    case State::SpecialAuthorityIgnoreSlashes:
      return special_authority_ignore_slashes_state();
    case State::Authority:
      return authority_state();
    case State::Host:
      return host_state();
    case State::Port:
      return port_state();
    case State::File:
      return file_state();
    case State::FileSlash:
      return file_slash_state();
    case State::FileHost:
      return file_host_state();
    case State::PathStart:
      return path_start_state();
    case State::Path:
      return path_state();
    case State::OpaquePath:
      return opaque_path_state();
    case State::Query:
      return query_state();
    case State::Fragment:
      return fragment_state();
  }
  return {};
}

// URL Standard 4.4, scheme start state
StateMachine::Step StateMachine::scheme_start_state() {
  if (c_ != END_OF_INPUT && is_ascii_alpha(static_cast<char>(c_))) {
    buffer_ += ascii_lower(static_cast<char>(c_));
    state_ = State::Scheme;
  } else {
    step_back_into(State::NoScheme);
  }
  return {};
}

// URL Standard 4.4, scheme state
StateMachine::Step StateMachine::scheme_state() {
  if (c_ != END_OF_INPUT &&
      (is_ascii_alphanumeric(static_cast<char>(c_)) || c_ == '+' || c_ == '-' || c_ == '.')) {
    buffer_ += ascii_lower(static_cast<char>(c_));
    return {};
  }
  if (c_ == ':') {
    // The buffer must be left empty, as the authority, host and path states gather into it next.
    set_scheme(std::exchange(buffer_, {}));
    if (url_.scheme == "file") {
      state_ = State::File;
    } else if (special_ && base_ != nullptr && base_->scheme == url_.scheme) {
      state_ = State::SpecialRelativeOrAuthority;
    } else if (special_) {
      state_ = State::SpecialAuthoritySlashes;
    } else if (remaining_starts_with('/')) {
      state_ = State::PathOrAuthority;
      // Passes over the slash just seen, so the next state reads the byte after it: in "x:/p" that
      // is "p".
      ++pointer_;
    } else {
      // An opaque path is a single string. It must exist before opaque_path_state, which appends
      // to path[0].
      url_.path.assign(1, std::string());
      url_.opaque_path = true;
      state_ = State::OpaquePath;
    }
    return {};
  }
  // Not a scheme after all: start over in the no scheme state.
  buffer_.clear();
  state_ = State::NoScheme;
  // The increment in run() turns this into 0, so "a/b", which looked like a scheme up to the
  // slash, is read again from "a".
  pointer_ = -1;
  return {};
}

// URL Standard 4.4, no scheme state
StateMachine::Step StateMachine::no_scheme_state() {
  // A base with an opaque path has no segments to resolve against, so it takes nothing but a
  // fragment: "#top" against "mailto:a" gives "mailto:a#top".
  if (base_ == nullptr || (base_->opaque_path && c_ != '#')) {
    // "missing-scheme-non-relative-URL"
    return std::unexpected(ParseErrorKind::RelativeUrlWithoutBase);
  }
  if (base_->opaque_path) {
    set_scheme(base_->scheme);
    url_.path = base_->path;
    url_.opaque_path = true;
    url_.query = base_->query;
    begin_fragment();
  } else {
    step_back_into(base_->scheme != "file" ? State::Relative : State::File);
  }
  return {};
}

// URL Standard 4.4, special relative or authority state
StateMachine::Step StateMachine::special_relative_or_authority_state() {
  if (c_ == '/' && remaining_starts_with('/')) {
    state_ = State::SpecialAuthorityIgnoreSlashes;
    ++pointer_;
  } else {
    step_back_into(State::Relative);
  }
  return {};
}

// URL Standard 4.4, path or authority state
StateMachine::Step StateMachine::path_or_authority_state() {
  if (c_ == '/') {
    state_ = State::Authority;
  } else {
    step_back_into(State::Path);
  }
  return {};
}

// URL Standard 4.4, relative state
StateMachine::Step StateMachine::relative_state() {
  // Has to come before is_slash(), which asks special_ whether "\" counts as a slash.
  set_scheme(base_->scheme);
  if (is_slash()) {
    state_ = State::RelativeSlash;
    return {};
  }
  copy_authority_from_base();
  url_.path = base_->path;
  // If the input ends here, these copies stand: an empty address gives the base without its
  // fragment.
  url_.query = base_->query;
  if (c_ == '?') {
    begin_query();
  } else if (c_ == '#') {
    begin_fragment();
  } else if (c_ != END_OF_INPUT) {
    url_.query.reset();
    // The base's last segment gives way to the new one: "c" against "/a/b" gives "/a/c".
    shorten_path();
    step_back_into(State::Path);
  }
  return {};
}

// URL Standard 4.4, relative slash state
StateMachine::Step StateMachine::relative_slash_state() {
  if (special_ && (c_ == '/' || c_ == '\\')) {
    state_ = State::SpecialAuthorityIgnoreSlashes;
  } else if (c_ == '/') {
    state_ = State::Authority;
  } else {
    copy_authority_from_base();
    step_back_into(State::Path);
  }
  return {};
}

// URL Standard 4.4, special authority slashes state
StateMachine::Step StateMachine::special_authority_slashes_state() {
  if (c_ == '/' && remaining_starts_with('/')) {
    ++pointer_;
  } else {
    --pointer_;
  }
  state_ = State::SpecialAuthorityIgnoreSlashes;
  return {};
}

// URL Standard 4.4, special authority ignore slashes state
StateMachine::Step StateMachine::special_authority_ignore_slashes_state() {
  if (c_ != '/' && c_ != '\\') {
    step_back_into(State::Authority);
  }
  return {};
}

// URL Standard 4.4, authority state
StateMachine::Step StateMachine::authority_state() {
  if (c_ == '@') {
    // An earlier "@" turns out to belong to the userinfo: "a@b@h" has the username "a%40b" and the
    // host "h".
    if (at_sign_seen_) buffer_.insert(0, "%40");
    at_sign_seen_ = true;
    for (const char code_point : buffer_) {
      // Only the first colon divides name from password; later ones are part of the password.
      if (code_point == ':' && !password_token_seen_) {
        password_token_seen_ = true;
        continue;
      }
      percent_encode_byte(code_point, EncodeSet::Userinfo,
                          password_token_seen_ ? url_.password : url_.username);
    }
    buffer_.clear();
  } else if (c_ == END_OF_INPUT || c_ == '?' || c_ == '#' || is_slash()) {
    // "host-missing": a userinfo with no host after it.
    if (at_sign_seen_ && buffer_.empty()) return std::unexpected(ParseErrorKind::EmptyHost);
    pointer_ -= static_cast<std::ptrdiff_t>(buffer_.size()) + 1;
    buffer_.clear();
    state_ = State::Host;
  } else {
    buffer_ += static_cast<char>(c_);
  }
  return {};
}

// URL Standard 4.4, host state (the same as the "hostname state" without state override)
StateMachine::Step StateMachine::host_state() {
  // A colon within brackets belongs to an IPv6 address and does not start a port.
  if (c_ == ':' && !inside_brackets_) {
    if (buffer_.empty()) return std::unexpected(ParseErrorKind::EmptyHost);
    auto host = parse_host(buffer_, !special_);
    if (!host) return std::unexpected(host.error());
    url_.host = std::move(*host);
    buffer_.clear();
    state_ = State::Port;
  } else if (c_ == END_OF_INPUT || c_ == '?' || c_ == '#' || is_slash()) {
    --pointer_;
    if (special_ && buffer_.empty()) return std::unexpected(ParseErrorKind::EmptyHost);
    auto host = parse_host(buffer_, !special_);
    if (!host) return std::unexpected(host.error());
    url_.host = std::move(*host);
    buffer_.clear();
    state_ = State::PathStart;
  } else {
    if (c_ == '[') inside_brackets_ = true;
    if (c_ == ']') inside_brackets_ = false;
    buffer_ += static_cast<char>(c_);
  }
  return {};
}

// URL Standard 4.4, port state
StateMachine::Step StateMachine::port_state() {
  if (c_ != END_OF_INPUT && is_ascii_digit(static_cast<char>(c_))) {
    buffer_ += static_cast<char>(c_);
    return {};
  }
  if (c_ == END_OF_INPUT || c_ == '?' || c_ == '#' || is_slash()) {
    if (!buffer_.empty()) {
      std::uint32_t port = 0;
      for (const char digit : buffer_) {
        // Checking after each digit keeps the sum at 65535 * 10 + 9 = 655359 or less, so a long
        // run of digits cannot overflow it.
        port = port * 10 + static_cast<std::uint32_t>(digit - '0');
        // "port-out-of-range"
        if (port > 65535) return std::unexpected(ParseErrorKind::InvalidPort);
      }
      const auto value = static_cast<std::uint16_t>(port);
      if (default_port(url_.scheme) == value) {
        url_.port.reset();
      } else {
        url_.port = value;
      }
      buffer_.clear();
    }
    step_back_into(State::PathStart);
    return {};
  }
  // "port-invalid"
  return std::unexpected(ParseErrorKind::InvalidPort);
}

// URL Standard 4.4, file state
StateMachine::Step StateMachine::file_state() {
  // Needed even after scheme_state, because no_scheme_state also comes here, for a file base, with
  // no scheme set.
  set_scheme("file");
  url_.host.emplace();
  if (c_ == '/' || c_ == '\\') {
    state_ = State::FileSlash;
  } else if (base_ != nullptr && base_->scheme == "file") {
    url_.host = base_->host;
    url_.path = base_->path;
    url_.query = base_->query;
    if (c_ == '?') {
      begin_query();
    } else if (c_ == '#') {
      begin_fragment();
    } else if (c_ != END_OF_INPUT) {
      url_.query.reset();
      if (!starts_with_windows_drive_letter(rest())) {
        shorten_path();
      } else {
        url_.path.clear();
      }
      step_back_into(State::Path);
    }
  } else {
    step_back_into(State::Path);
  }
  return {};
}

// URL Standard 4.4, file slash state
StateMachine::Step StateMachine::file_slash_state() {
  if (c_ == '/' || c_ == '\\') {
    state_ = State::FileHost;
    return {};
  }
  if (base_ != nullptr && base_->scheme == "file") {
    url_.host = base_->host;
    if (!starts_with_windows_drive_letter(rest()) && !base_->path.empty() &&
        is_normalized_windows_drive_letter(base_->path[0])) {
      url_.path.push_back(base_->path[0]);
    }
  }
  step_back_into(State::Path);
  return {};
}

// URL Standard 4.4, file host state
StateMachine::Step StateMachine::file_host_state() {
  if (!(c_ == END_OF_INPUT || c_ == '/' || c_ == '\\' || c_ == '?' || c_ == '#')) {
    buffer_ += static_cast<char>(c_);
    return {};
  }
  --pointer_;
  if (is_windows_drive_letter(buffer_)) {
    // The buffer is kept: the path state turns it into the first segment.
    state_ = State::Path;
  } else if (buffer_.empty()) {
    url_.host.emplace();
    state_ = State::PathStart;
  } else {
    auto host = parse_host(buffer_, !special_);
    if (!host) return std::unexpected(host.error());
    if (*host == "localhost") host->clear();
    url_.host = std::move(*host);
    buffer_.clear();
    state_ = State::PathStart;
  }
  return {};
}

// URL Standard 4.4, path start state
StateMachine::Step StateMachine::path_start_state() {
  if (special_) {
    state_ = State::Path;
    if (c_ != '/' && c_ != '\\') --pointer_;
  } else if (c_ == '?') {
    begin_query();
  } else if (c_ == '#') {
    begin_fragment();
  } else if (c_ != END_OF_INPUT) {
    state_ = State::Path;
    if (c_ != '/') --pointer_;
  }
  return {};
}

// URL Standard 4.4, path state
StateMachine::Step StateMachine::path_state() {
  if (!(c_ == END_OF_INPUT || is_slash() || c_ == '?' || c_ == '#')) {
    percent_encode_byte(static_cast<char>(c_), EncodeSet::Path, buffer_);
    return {};
  }
  if (is_double_dot_segment(buffer_)) {
    shorten_path();
    // Without a slash after it, ".." names a folder, and the empty segment keeps the final slash:
    // "/a/b/.." gives "/a/". With a slash, the next segment takes that place.
    if (!is_slash()) url_.path.emplace_back();
  } else if (is_single_dot_segment(buffer_)) {
    if (!is_slash()) url_.path.emplace_back();
  } else {
    if (url_.scheme == "file" && url_.path.empty() && is_windows_drive_letter(buffer_)) {
      buffer_[1] = ':';
    }
    url_.path.push_back(std::move(buffer_));
  }
  // Needed after the move too, which leaves the string in an unspecified state, and after dot
  // segments, which are not stored.
  buffer_.clear();
  if (c_ == '?') begin_query();
  if (c_ == '#') begin_fragment();
  return {};
}

// URL Standard 4.4, opaque path state
StateMachine::Step StateMachine::opaque_path_state() {
  // Slashes and dots have no meaning here and go into the one string like other text.
  if (c_ == '?') {
    begin_query();
  } else if (c_ == '#') {
    begin_fragment();
  } else if (c_ == ' ') {
    // A space before a query or fragment is encoded so that it survives.
    url_.path[0] += remaining_starts_with('?') || remaining_starts_with('#') ? "%20" : " ";
  } else if (c_ != END_OF_INPUT) {
    percent_encode_byte(static_cast<char>(c_), EncodeSet::C0Control, url_.path[0]);
  }
  return {};
}

// URL Standard 4.4, query state (the encoding is always UTF-8 here)
StateMachine::Step StateMachine::query_state() {
  // Only "#" ends a query; a further "?" is part of it.
  if (c_ == '#') {
    begin_fragment();
  } else if (c_ != END_OF_INPUT) {
    percent_encode_byte(static_cast<char>(c_),
                        special_ ? EncodeSet::SpecialQuery : EncodeSet::Query, *url_.query);
  }
  return {};
}

// URL Standard 4.4, fragment state
StateMachine::Step StateMachine::fragment_state() {
  // Nothing but the end of the input ends a fragment, so another "#" is part of it.
  if (c_ != END_OF_INPUT)
    percent_encode_byte(static_cast<char>(c_), EncodeSet::Fragment, *url_.fragment);
  return {};
}

}  // namespace

std::expected<Url, ParseError> BasicParser::parse(std::string_view input, const Url* base,
                                                  std::size_t max_input_length) {
  // Measures the input as given, so spaces and tabs that preprocess() would remove count as well.
  if (input.size() >= max_input_length)
    return std::unexpected(ParseError{ParseErrorKind::Overflow});
  StateMachine machine(preprocess(input), base != nullptr ? &base->record_ : nullptr);
  auto record = machine.run();
  if (!record) return std::unexpected(ParseError{record.error()});
  return Url(std::move(*record));
}

}  // namespace quillmere::url::detail
