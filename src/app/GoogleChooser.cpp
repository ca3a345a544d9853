/*
 * Answers a sign-in request with the account the player picks on screen.
 */
#include "app/GoogleChooser.h"

#include "platform/engine/Engine.h"
#include "platform/services/embedded/EmbeddedGoogleSignIn.h"
#include "scenes/AccountChooser.h"

void GoogleChooser::Install(services::EmbeddedGoogleSignIn& google, engine::Engine& engine) {
    google.SetChooser([&engine](std::vector<services::GoogleProfile> profiles,
                                std::function<void(services::SignInAnswer)> answer) {
        std::vector<AccountChooser::Account> accounts;
        for (const services::GoogleProfile& p : profiles) accounts.push_back({p.name, p.email});
        // The callback holds its own copies of profiles and answer, because the handler's
        // parameters end with its call.
        AccountChooser::Open(engine.scene(), accounts, [profiles, answer](std::optional<std::size_t> chosen) {
            // No choice, or an index past the list, answers as a cancelled sign-in.
            answer(chosen && *chosen < profiles.size() ? services::SignInAnswer::Account(profiles[*chosen])
                                                       : services::SignInAnswer::Cancel());
        });
    });
}
