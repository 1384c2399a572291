// libcurl, opened the first time the program calls it rather than when the program starts.
//
// What Debian's libcurl links (TLS twice over, SSH, LDAP, SASL, RTMP: thirteen libraries with it)
// was a third of the dynamic loader's work at every start, and each of those libraries made every
// library opened later (GTK's modules, the GL driver and its compiler) slower to link, all before
// the sign-in screen, which makes no request. The program is written against <curl/curl.h> as
// usual: the functions below take the place of libcurl's own (nothing links libcurl) and pass
// each call to the library, opened once, privately, on the first call. A curl function that is
// used but not passed on here fails the link, by name.
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

namespace {

struct Library {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_reset) easy_reset = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_set) url_set = nullptr;
  decltype(&curl_url_get) url_get = nullptr;
  decltype(&curl_url_cleanup) url_cleanup = nullptr;
  decltype(&curl_free) free = nullptr;
  bool open = false;
};

template <typename Function>
bool bind(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

Library open_library() {
  Library library;
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "libcurl could not be opened: %s\n", dlerror());
    return library;
  }
  library.open = bind(handle, "curl_global_init", library.global_init) &&
                 bind(handle, "curl_easy_init", library.easy_init) &&
                 bind(handle, "curl_easy_setopt", library.easy_setopt) &&
                 bind(handle, "curl_easy_perform", library.easy_perform) &&
                 bind(handle, "curl_easy_getinfo", library.easy_getinfo) &&
                 bind(handle, "curl_easy_reset", library.easy_reset) &&
                 bind(handle, "curl_easy_cleanup", library.easy_cleanup) &&
                 bind(handle, "curl_easy_strerror", library.easy_strerror) &&
                 bind(handle, "curl_slist_append", library.slist_append) &&
                 bind(handle, "curl_slist_free_all", library.slist_free_all) &&
                 bind(handle, "curl_url", library.url) && bind(handle, "curl_url_set", library.url_set) &&
                 bind(handle, "curl_url_get", library.url_get) &&
                 bind(handle, "curl_url_cleanup", library.url_cleanup) && bind(handle, "curl_free", library.free);
  if (!library.open) std::fprintf(stderr, "libcurl lacks a function the program calls\n");
  // The library stays open for the life of the process, as a linked one would.
  return library;
}

// Opened once, by whichever thread calls first; later calls only read it.
const Library& curl() {
  static const Library library = open_library();
  return library;
}

}  // namespace

// Without the library every call fails as curl's own calls fail: an error code, or no handle.
CURLcode curl_global_init(long flags) { return curl().open ? curl().global_init(flags) : CURLE_FAILED_INIT; }

CURL* curl_easy_init() { return curl().open ? curl().easy_init() : nullptr; }

// curl.h wraps the two variadic calls in type-checking macros; the names in brackets are the
// functions themselves.
CURLcode(curl_easy_setopt)(CURL* handle, CURLoption option, ...) {
  if (!curl().open) return CURLE_FAILED_INIT;
  std::va_list arguments;
  va_start(arguments, option);
  CURLcode code;
  // An option takes one value, whose type its number tells (curl.h's CURLOPTTYPE_ bases).
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    code = curl().easy_setopt(handle, option, va_arg(arguments, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    code = curl().easy_setopt(handle, option, va_arg(arguments, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    code = curl().easy_setopt(handle, option, va_arg(arguments, void (*)()));
  } else if (option < CURLOPTTYPE_BLOB) {
    code = curl().easy_setopt(handle, option, va_arg(arguments, curl_off_t));
  } else {
    code = curl().easy_setopt(handle, option, va_arg(arguments, void*));
  }
  va_end(arguments);
  return code;
}

CURLcode curl_easy_perform(CURL* handle) { return curl().open ? curl().easy_perform(handle) : CURLE_FAILED_INIT; }

CURLcode(curl_easy_getinfo)(CURL* handle, CURLINFO info, ...) {
  if (!curl().open) return CURLE_FAILED_INIT;
  std::va_list arguments;
  va_start(arguments, info);
  // Every piece of information is written through a pointer.
  CURLcode code = curl().easy_getinfo(handle, info, va_arg(arguments, void*));
  va_end(arguments);
  return code;
}

void curl_easy_reset(CURL* handle) {
  if (curl().open) curl().easy_reset(handle);
}

void curl_easy_cleanup(CURL* handle) {
  if (curl().open) curl().easy_cleanup(handle);
}

const char* curl_easy_strerror(CURLcode code) {
  return curl().open ? curl().easy_strerror(code) : "the HTTP library (libcurl) could not be opened";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  return curl().open ? curl().slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (curl().open) curl().slist_free_all(list);
}

CURLU* curl_url() { return curl().open ? curl().url() : nullptr; }

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* text, unsigned int flags) {
  return curl().open ? curl().url_set(url, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** text, unsigned int flags) {
  return curl().open ? curl().url_get(url, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}

void curl_url_cleanup(CURLU* url) {
  if (curl().open) curl().url_cleanup(url);
}

void curl_free(void* memory) {
  if (curl().open) curl().free(memory);
}
