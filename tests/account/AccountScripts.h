#pragma once
// Script lines that fill the account screen's forms and press their controls, the way a player would.

#include <string>

namespace account_scripts {

// Fills the register group and presses its control.
inline std::string PressRegister(const std::string& name, const std::string& email,
                                 const std::string& password, const std::string& again) {
    return "type usernameRegisterField " + name + "\ntype emailRegisterField " + email +
           "\ntype passwordRegisterField " + password + "\ntype passwordRegisterVerifyField " + again +
           "\nbutton RegisterButton\n";
}
// The same, then waits until the services have answered.
inline std::string Register(const std::string& name, const std::string& email, const std::string& password,
                            const std::string& again) {
    return PressRegister(name, email, password, again) + "settle\n";
}
inline std::string Register(const std::string& name, const std::string& email, const std::string& password) {
    return Register(name, email, password, password);
}
inline std::string Login(const std::string& email, const std::string& password) {
    return "type emailLoginField " + email + "\ntype passwordLoginField " + password +
           "\nbutton LoginButton\nsettle\n";
}
// A login that has run its course: the two seconds of "Logged In" are over.
inline std::string LoginAndWait(const std::string& email, const std::string& password) {
    return Login(email, password) + "wait 2.1\n";
}

}  // namespace account_scripts
