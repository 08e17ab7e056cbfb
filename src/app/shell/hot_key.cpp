#include "hot_key.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMetaObject>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "portal_shortcut.h"

namespace {

// Key symbols of the chords and of the modifier keys whose modifier bit is looked up on the
// server (the X11 keysym values; the headers that name them also bring macros that clash with Qt).
constexpr xcb_keysym_t KeySymC = 0x0063;
constexpr xcb_keysym_t KeySymM = 0x006d;
constexpr xcb_keysym_t KeySymF12 = 0xffc9;
constexpr xcb_keysym_t KeySymNumLock = 0xff7f;
constexpr xcb_keysym_t KeySymAltL = 0xffe9;
constexpr xcb_keysym_t KeySymAltR = 0xffea;

// The eight modifier bits of a key event's state; the higher bits are mouse buttons.
constexpr std::uint16_t ModifierBits = 0x00ff;

xcb_connection_t* x11Connection() {
  auto* app = qGuiApp;
  if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_keysym_t keySymOf(Qt::Key key) {
  switch (key) {
    case Qt::Key_C: return KeySymC;
    case Qt::Key_F12: return KeySymF12;
    default: return KeySymM;
  }
}

struct KeySymbolsDeleter {
  void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};
using KeySymbols = std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter>;

struct FreeDeleter {
  void operator()(void* block) const { std::free(block); }
};

std::vector<std::uint8_t> keyCodesOf(xcb_key_symbols_t* symbols, xcb_keysym_t keySym) {
  std::vector<std::uint8_t> codes;
  std::unique_ptr<xcb_keycode_t, FreeDeleter> list(xcb_key_symbols_get_keycode(symbols, keySym));
  if (!list) return codes;
  for (const xcb_keycode_t* code = list.get(); *code != XCB_NO_SYMBOL; ++code) codes.push_back(*code);
  return codes;
}

// The modifier bit that one of the given keys sets on this server, or Fallback when none of
// them is bound to a modifier (the common layouts put Alt on Mod1 and numLock on Mod2).
std::uint16_t modifierMaskOf(xcb_connection_t* connection, xcb_key_symbols_t* symbols,
                             std::initializer_list<xcb_keysym_t> keySyms, std::uint16_t fallback) {
  std::vector<std::uint8_t> wanted;
  for (xcb_keysym_t keySym : keySyms) {
    const auto codes = keyCodesOf(symbols, keySym);
    wanted.insert(wanted.end(), codes.begin(), codes.end());
  }
  std::unique_ptr<xcb_get_modifier_mapping_reply_t, FreeDeleter> reply(
      xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
  if (!reply || wanted.empty()) return fallback;
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
  const int perModifier = reply->keycodes_per_modifier;
  for (int modifier = 0; modifier < 8; ++modifier) {
    for (int i = 0; i < perModifier; ++i) {
      const xcb_keycode_t code = codes[modifier * perModifier + i];
      if (code != 0 && std::find(wanted.begin(), wanted.end(), code) != wanted.end())
        return static_cast<std::uint16_t>(1u << modifier);
    }
  }
  return fallback;
}

}  // namespace

QKeyCombination showCalcHotKey(int showCalcKey) {
  switch (showCalcKey) {
    case 1: return QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_C);
    case 2: return QKeyCombination(Qt::ControlModifier, Qt::Key_F12);
    case 3: return QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_F12);
    default: return QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_M);
  }
}

QString showCalcHotKeyText(int showCalcKey) {
  return QKeySequence(showCalcHotKey(showCalcKey)).toString(QKeySequence::PortableText);
}

GlobalHotKey::GlobalHotKey(QObject* parent) : QObject(parent), m_portal(new PortalShortcut(this)) {
  connect(m_portal, &PortalShortcut::activated, this, &GlobalHotKey::activated);
  connect(m_portal, &PortalShortcut::StateChanged, this, &GlobalHotKey::portalStateChanged);
}

GlobalHotKey::~GlobalHotKey() {
  // Whoever listens may be going too; the grabs and the session are given back quietly.
  blockSignals(true);
  unregister();
}

bool GlobalHotKey::registerKey(int showCalcKey) {
  unregister();
  m_chord = showCalcHotKey(showCalcKey);
  // Under Wayland an X11 grab (through XWayland) sees the key only while a window of this
  // program has the focus, which is no system-wide key: the portal comes first there.
  if (x11Connection() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return registerX11();
  setStatus(Status::Pending);
  m_portal->bind(m_chord);
  return false;
}

bool GlobalHotKey::registerX11() {
  const bool grabbed = grab();
  if (grabbed && !m_filterInstalled) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_filterInstalled = true;
  }
  setStatus(grabbed ? Status::Grabbed : Status::Refused);
  return grabbed;
}

void GlobalHotKey::portalStateChanged() {
  if (m_status != Status::Pending && m_status != Status::Bound) return;
  switch (m_portal->state()) {
    case PortalShortcut::State::Bound: setStatus(Status::Bound); break;
    case PortalShortcut::State::Declined: setStatus(Status::Refused); break;
    case PortalShortcut::State::Unavailable:
      // An X server beside Wayland is better than nothing: the key works while the calculator
      // has the focus.
      if (x11Connection())
        registerX11();
      else
        setStatus(Status::Unavailable);
      break;
    case PortalShortcut::State::Idle:
    case PortalShortcut::State::Pending: break;
  }
}

void GlobalHotKey::unregister() {
  ungrab();
  if (m_filterInstalled) {
    if (auto* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
    m_filterInstalled = false;
  }
  m_portal->unbind();
  setStatus(Status::NotRegistered);
}

void GlobalHotKey::setStatus(Status status) {
  if (m_status == status) return;
  m_status = status;
  emit statusChanged();
}

QString GlobalHotKey::notice() const {
  const QString key = QKeySequence(m_chord).toString(QKeySequence::PortableText);
  switch (m_status) {
    case Status::Unavailable:
      return QStringLiteral(
                 "The Show Calc Key (%1) does not work here: this desktop offers neither X11 key "
                 "grabs nor global shortcuts.")
          .arg(key);
    case Status::Refused:
      return QStringLiteral(
                 "The Show Calc Key (%1) does not work: the desktop refused it, or another program "
                 "holds it.")
          .arg(key);
    default: return QString();
  }
}

bool GlobalHotKey::grab() {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return false;
  KeySymbols symbols(xcb_key_symbols_alloc(connection));
  if (!symbols) return false;

  m_keyCodes = keyCodesOf(symbols.get(), keySymOf(m_chord.key()));
  if (m_keyCodes.empty()) return false;

  const Qt::KeyboardModifiers wanted = m_chord.keyboardModifiers();
  m_modifiers = 0;
  if (wanted & Qt::ShiftModifier) m_modifiers |= XCB_MOD_MASK_SHIFT;
  if (wanted & Qt::ControlModifier) m_modifiers |= XCB_MOD_MASK_CONTROL;
  if (wanted & Qt::AltModifier)
    m_modifiers |= modifierMaskOf(connection, symbols.get(), {KeySymAltL, KeySymAltR}, XCB_MOD_MASK_1);
  const std::uint16_t numLock = modifierMaskOf(connection, symbols.get(), {KeySymNumLock}, XCB_MOD_MASK_2);
  m_ignoredLocks = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock);

  // A passive grab matches the modifier state exactly, so the chord is grabbed once more for
  // every combination of Caps Lock and Num Lock that may be on while it is pressed.
  const std::uint16_t lockVariants[] = {0, XCB_MOD_MASK_LOCK, numLock,
                                        static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock)};
  std::vector<xcb_void_cookie_t> cookies;
  for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem;
       xcb_screen_next(&screens)) {
    const xcb_window_t root = screens.data->root;
    for (std::uint8_t code : m_keyCodes) {
      for (std::uint16_t locks : lockVariants) {
        const auto modifiers = static_cast<std::uint16_t>(m_modifiers | locks);
        if (std::any_of(m_grabs.begin(), m_grabs.end(), [&](const Grab& g) {
              return g.root == root && g.keyCode == code && g.modifiers == modifiers;
            }))
          continue;
        cookies.push_back(xcb_grab_key_checked(connection, 1, root, modifiers, code, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
        m_grabs.push_back({root, code, modifiers});
      }
    }
  }
  bool Refused = false;
  for (const xcb_void_cookie_t& cookie : cookies) {
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
      Refused = true;
      std::free(error);
    }
  }
  if (Refused) {
    ungrab();
    return false;
  }
  return true;
}

void GlobalHotKey::ungrab() {
  if (xcb_connection_t* connection = x11Connection(); connection && !m_grabs.empty()) {
    for (const Grab& g : m_grabs) xcb_ungrab_key(connection, g.keyCode, g.root, g.modifiers);
    xcb_flush(connection);
  }
  m_grabs.clear();
}

bool GlobalHotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
  Q_UNUSED(result);
  if (!isGrabbed() || eventType != QByteArrayLiteral("xcb_generic_event_t")) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const std::uint8_t type = event->response_type & ~0x80;

  if (type == XCB_MAPPING_NOTIFY) {
    // A new keyboard layout may move the key to another keycode or the locks to other bits.
    const auto* mapping = static_cast<const xcb_mapping_notify_event_t*>(message);
    if (mapping->request != XCB_MAPPING_POINTER) {
      ungrab();
      if (!grab()) setStatus(Status::Refused);
    }
    return false;
  }
  if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;

  const auto* key = static_cast<const xcb_key_press_event_t*>(message);
  const auto state = static_cast<std::uint16_t>(key->state & ModifierBits & ~m_ignoredLocks);
  if (state != m_modifiers ||
      std::find(m_keyCodes.begin(), m_keyCodes.end(), key->detail) == m_keyCodes.end())
    return false;
  // Raised once the event has been through Qt: Qt takes the key's time stamp first, and the window
  // manager then sees the activation that follows as answering this key press, not as a program
  // stealing the focus.
  if (type == XCB_KEY_PRESS) QMetaObject::invokeMethod(this, &GlobalHotKey::activated, Qt::QueuedConnection);
  // A key reported at a root window reaches no window of ours, so Qt may see it (and drops it after
  // noting its time); one reported at our own focused window must not type into it.
  const bool atRoot =
      std::any_of(m_grabs.begin(), m_grabs.end(), [key](const Grab& g) { return g.root == key->event; });
  return !atRoot;
}
