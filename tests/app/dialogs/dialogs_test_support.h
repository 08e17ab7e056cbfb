#pragma once

#include "app/data/preferences.h"
#include "gui_test_support.h"

// Puts the preference variables back as they were, however the test ends.
class PreferencesGuard {
 public:
  PreferencesGuard() : m_saved(Preferences) {}
  ~PreferencesGuard() { Preferences = m_saved; }
  PreferencesGuard(const PreferencesGuard&) = delete;
  PreferencesGuard& operator=(const PreferencesGuard&) = delete;

 private:
  PreferenceVariables m_saved;
};

using testsupport::onNextModal;
