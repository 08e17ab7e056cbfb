/*
 * Holds the single Preferences instance and the decisions derived from it: whether a
 * scientific-notation range is usable, how the version check connects, and whether the weekly
 * check is due.
 */
#include "preferences.h"

#include <cmath>

PreferenceVariables Preferences;

bool usableSciRange(Extended max, Extended min) {
  const double high = static_cast<double>(max);
  const double low = static_cast<double>(min);
  // NaN and infinity fail the isfinite tests, and all the comparisons are made on the values
  // converted to doubles.
  return std::isfinite(high) && std::isfinite(low) && low > 0 && high > 0 && low < high;
}

UpdateRequest updateRequestFromPreferences() {
  PreferenceVariables& p = Preferences;
  UpdateRequest request;
  request.versionFile = p.dataDir + VersionFileName;
  // The browser default setting is tested first, so it takes precedence over a proxy that is also
  // switched on.
  if (p.browserDefault) {
    request.connection = UpdateConnection::SystemSettings;
  } else if (p.useProxy) {
    request.connection = UpdateConnection::Proxy;
    // The keyring is asked only when a login is to be made.
    request.proxy = {p.proxyName, p.proxyPort, p.proxyUser,
                     p.proxyUser.isEmpty() ? QString() : p.proxyPassword.value()};
  } else {
    request.connection = UpdateConnection::Direct;
  }
  return request;
}

bool weeklyUpdateCheckDue(double today) {
  const double last = std::floor(Preferences.lastUpdate);
  // Only whole days count. Example: a last check on day 100.7 and today at 107.2 give 107 − 100 =
  // 7, so the check is due; a last date later than today is also due.
  return Preferences.updateCheck && (std::floor(today) - last >= 7 || last > std::floor(today));
}

const QString& passwordScrambleKey() {
  static const QString key = QStringLiteral("Abacon Pro proxy");
  return key;
}
