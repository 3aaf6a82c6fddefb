/*
 * Asks for consent on a panel and hands the answer to whoever awaits it. ShowPrivacyPolicyAsync
 * shows the panel and suspends on _tcs; the Continue and dismiss handlers complete it with true or
 * false, and the coroutine then returns that value. The link handler leaves _tcs alone, so the
 * question stays open while the policy is read.
 */
#include "game/FTUE/PrivacyPolicyInitialPanel.h"

#include "engine/base/Log.h"
#include "engine/base/UrlOpener.h"
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace game {

ENGINE_REGISTER_COMPONENT(PrivacyPolicyInitialPanel);

namespace {

bool IsHostLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    // isalnum is undefined for negative values and char may be signed, hence the cast.
    return std::all_of(label.begin(), label.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

bool IsPort(std::string_view port) {
    // The digit test refuses the signs and spaces atoi would accept, and the length limit keeps
    // the number at 99999 or less, so atoi cannot overflow. "70000" passes here and fails the
    // range test below.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return false;
    const int number = std::atoi(std::string(port).c_str());
    return number >= 1 && number <= 65535;
}

// Only a name and a port: a scheme, a path, credentials or a query from the environment never reach the
// browser.
bool IsHost(std::string_view host) {
    // The first colon splits the text: "localhost:8080" gives the host "localhost" and the port
    // "8080". A second colon lands in the port and fails its digit test.
    if (auto colon = host.find(':'); colon != std::string_view::npos) {
        if (!IsPort(host.substr(colon + 1))) return false;
        host = host.substr(0, colon);
    }
    if (host.empty() || host.size() > 253) return false;
    // Each round checks one label between dots. "a..b" and "a.b." both produce an empty label,
    // which IsHostLabel refuses.
    for (size_t start = 0;;) {
        const size_t dot = host.find('.', start);
        if (!IsHostLabel(host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
            return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

}  // namespace

void PrivacyPolicyInitialPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("btnContinue", btnContinue);
    v.Field("btnPrivacyPolicy", btnPrivacyPolicy);
    v.Field("btnDismiss", btnDismiss);
}

void PrivacyPolicyInitialPanel::Awake() {
    btnContinue->onClick.AddListener(this, &PrivacyPolicyInitialPanel::OnContinueClick);
    btnPrivacyPolicy->onClick.AddListener(this, &PrivacyPolicyInitialPanel::OnPrivacyPolicyClick);
    btnDismiss->onClick.AddListener(this, &PrivacyPolicyInitialPanel::OnPanelDismisserClicked);
    gameObject()->SetActive(false);
}

void PrivacyPolicyInitialPanel::OnDestroy() {
    // A button that outlives the panel must not call into it.
    if (auto* button = btnContinue.Get()) button->onClick.RemoveListener(this, &PrivacyPolicyInitialPanel::OnContinueClick);
    if (auto* button = btnPrivacyPolicy.Get())
        button->onClick.RemoveListener(this, &PrivacyPolicyInitialPanel::OnPrivacyPolicyClick);
    if (auto* button = btnDismiss.Get())
        button->onClick.RemoveListener(this, &PrivacyPolicyInitialPanel::OnPanelDismisserClicked);
}

engine::Task<bool> PrivacyPolicyInitialPanel::ShowPrivacyPolicyAsync() {
    gameObject()->SetActive(true);
    const bool accepted = co_await _tcs.GetTask();
    // The Continue handler only completes the task, so this is what hides the panel after it.
    Close();
    co_return accepted;
}

void PrivacyPolicyInitialPanel::OnContinueClick() { _tcs.SetResult(true); }

void PrivacyPolicyInitialPanel::OnPanelDismisserClicked() {
    _tcs.SetResult(false);
    Close();
}

void PrivacyPolicyInitialPanel::OnPrivacyPolicyClick() { engine::UrlOpener::Open(PrivacyPolicyUrl()); }

void PrivacyPolicyInitialPanel::Close() { gameObject()->SetActive(false); }

std::string PrivacyPolicyInitialPanel::PrivacyPolicyUrl() {
    std::string host = DefaultPrivacyPolicyHost;
    const char* setting = std::getenv(PrivacyPolicyHostVariable);
    // Unset and empty both mean the default host, without a warning.
    if (setting && *setting) {
        if (IsHost(setting)) {
            host = setting;
        } else {
            engine::Log::Warning("{0} is not a host name; the privacy policy opens on {1}", PrivacyPolicyHostVariable,
                                 host);
        }
    }
    return "https://" + host + PrivacyPolicyPath;
}

}  // namespace game
