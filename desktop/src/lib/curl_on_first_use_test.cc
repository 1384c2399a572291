#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

bool curl_is_loaded() {
  auto visit = [](dl_phdr_info* info, std::size_t, void*) -> int {
    return std::strstr(info->dlpi_name, "libcurl") != nullptr ? 1 : 0;
  };
  return dl_iterate_phdr(visit, nullptr) != 0;
}

std::size_t keep_body(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// A service on 127.0.0.1 that answers every GET with a 1000-byte body and the request's
// X-Echo header.
class LocalService {
 public:
  LocalService() {
    server_.Get(".*", [](const httplib::Request& request, httplib::Response& response) {
      response.set_header("X-Echoed", request.get_header_value("X-Echo"));
      response.set_content(std::string(1000, 'q'), "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Bound and listening already: a request made before the thread takes it waits for it.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalService() {
    server_.stop();
    thread_.join();
  }
  LocalService(const LocalService&) = delete;
  LocalService& operator=(const LocalService&) = delete;
  [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/file"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// In a process of its own, so that nothing run before has called curl yet.
TEST(CurlOnFirstUseDeathTest, TheLibraryIsOpenedByTheFirstCallNotAtStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (curl_is_loaded()) std::_Exit(2);
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) std::_Exit(3);
        std::_Exit(curl_is_loaded() ? 0 : 4);
      },
      testing::ExitedWithCode(0), "");
}

// Each kind of value an option or an answer takes reaches curl as it was given: a string, a
// long, a header list, a function and the pointer it is called with, a 64-bit size, and the
// answers written through a pointer.
TEST(CurlOnFirstUse, EveryKindOfValueReachesTheLibrary) {
  LocalService service;
  ASSERT_EQ(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
  CURL* handle = curl_easy_init();
  ASSERT_NE(handle, nullptr);
  curl_slist* headers = curl_slist_append(nullptr, "X-Echo: passed on");
  ASSERT_NE(headers, nullptr);
  std::string body;
  curl_slist* received = nullptr;
  auto keep_header = [](char* data, std::size_t size, std::size_t count, void* list) -> std::size_t {
    std::string line(data, size * count);
    if (line.starts_with("X-Echoed:")) {
      auto* kept = static_cast<curl_slist**>(list);
      *kept = curl_slist_append(*kept, line.substr(0, line.find('\r')).c_str());
    }
    return size * count;
  };
  curl_write_callback on_header = keep_header;
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_URL, service.url().c_str()), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_TIMEOUT, 30L), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &keep_body), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_HEADERDATA, &received), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(5000)), CURLE_OK);
  ASSERT_EQ(curl_easy_perform(handle), CURLE_OK);
  long status = 0;
  curl_off_t downloaded = 0;
  EXPECT_EQ(curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status), CURLE_OK);
  EXPECT_EQ(curl_easy_getinfo(handle, CURLINFO_SIZE_DOWNLOAD_T, &downloaded), CURLE_OK);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(downloaded, 1000);
  EXPECT_EQ(body, std::string(1000, 'q'));
  ASSERT_NE(received, nullptr);
  EXPECT_STREQ(received->data, "X-Echoed: passed on");

  // A size limit below the body's: the 64-bit value arrived whole.
  curl_easy_reset(handle);
  body.clear();
  curl_easy_setopt(handle, CURLOPT_URL, service.url().c_str());
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &keep_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(999));
  CURLcode refused = curl_easy_perform(handle);
  EXPECT_EQ(refused, CURLE_FILESIZE_EXCEEDED);
  EXPECT_STRNE(curl_easy_strerror(refused), "");
  curl_slist_free_all(received);
  curl_slist_free_all(headers);
  curl_easy_cleanup(handle);
}

TEST(CurlOnFirstUse, AddressesAreTakenApartByTheLibrary) {
  CURLU* url = curl_url();
  ASSERT_NE(url, nullptr);
  ASSERT_EQ(curl_url_set(url, CURLUPART_URL, "https://updates.example.com:8443/quorvane/latest.json", 0), CURLUE_OK);
  char* host = nullptr;
  ASSERT_EQ(curl_url_get(url, CURLUPART_HOST, &host, 0), CURLUE_OK);
  EXPECT_STREQ(host, "updates.example.com");
  curl_free(host);
  curl_url_cleanup(url);
  CURLU* malformed = curl_url();
  EXPECT_NE(curl_url_set(malformed, CURLUPART_URL, "https://updates example.com/", 0), CURLUE_OK);
  curl_url_cleanup(malformed);
}

}  // namespace
