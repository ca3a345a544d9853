#include "platform/services/embedded/CurlLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace services {

namespace {
// The soname of libcurl 7.16 and later, whichever TLS library it was built with.
constexpr const char* kLibrary = "libcurl.so.4";

void* Open() {
    // Kept for the rest of the run: curl's threads and handles may outlive any one user.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        throw std::runtime_error(std::string("cannot load ") + kLibrary + ": " +
                                 (reason ? reason : "unknown reason"));
    }
    return library;
}

template <class Function>
void Bind(void* library, Function& function, const char* name) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) throw std::runtime_error(std::string(kLibrary) + " has no " + name);
    // dlsym hands out functions as data pointers; POSIX guarantees the round trip.
    function = reinterpret_cast<Function>(symbol);
}
}  // namespace

CurlLibrary::CurlLibrary() {
    void* library = Open();
    Bind(library, easyInit, "curl_easy_init");
    Bind(library, easySetopt, "curl_easy_setopt");
    Bind(library, easyGetinfo, "curl_easy_getinfo");
    Bind(library, easyStrerror, "curl_easy_strerror");
    Bind(library, easyCleanup, "curl_easy_cleanup");
    Bind(library, easyReset, "curl_easy_reset");
    Bind(library, easyPerform, "curl_easy_perform");
    Bind(library, slistAppend, "curl_slist_append");
    Bind(library, slistFreeAll, "curl_slist_free_all");
    Bind(library, multiInit, "curl_multi_init");
    Bind(library, multiAddHandle, "curl_multi_add_handle");
    Bind(library, multiRemoveHandle, "curl_multi_remove_handle");
    Bind(library, multiPerform, "curl_multi_perform");
    Bind(library, multiInfoRead, "curl_multi_info_read");
    Bind(library, multiPoll, "curl_multi_poll");
    Bind(library, multiWakeup, "curl_multi_wakeup");
    Bind(library, multiCleanup, "curl_multi_cleanup");
    decltype(&curl_global_init) globalInit = nullptr;
    Bind(library, globalInit, "curl_global_init");
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl could not start");
}

const CurlLibrary& CurlLibrary::Get() {
    // A failed first load throws out of the initialisation, and the next call tries again.
    static const CurlLibrary library;
    return library;
}

}  // namespace services
