#pragma once
// libcurl, loaded when the first download starts instead of with the program: with the thirty-odd
// libraries it pulls in (TLS, HTTP/2, SSH, LDAP, Kerberos, ...) it costs every start about 6 MiB of
// memory and 9 ms, while most runs download nothing. The functions keep the types curl's header gives
// them, so every call is checked as a direct one would be.

#include <curl/curl.h>

namespace services {

class CurlLibrary {
  public:
    // The library, loaded and started (curl_global_init) on the first call, from any thread; throws
    // std::runtime_error when it cannot be loaded or started (a later call tries again).
    static const CurlLibrary& Get();

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_reset) easyReset = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;

  private:
    CurlLibrary();
};

}  // namespace services
