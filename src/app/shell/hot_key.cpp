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

xcb_connection_t* X11Connection() {
  auto* App = qGuiApp;
  if (!App || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* X11 = App->nativeInterface<QNativeInterface::QX11Application>();
  return X11 ? X11->connection() : nullptr;
}

xcb_keysym_t KeySymOf(Qt::Key Key) {
  switch (Key) {
    case Qt::Key_C: return KeySymC;
    case Qt::Key_F12: return KeySymF12;
    default: return KeySymM;
  }
}

struct TKeySymbolsDeleter {
  void operator()(xcb_key_symbols_t* Symbols) const { xcb_key_symbols_free(Symbols); }
};
using TKeySymbols = std::unique_ptr<xcb_key_symbols_t, TKeySymbolsDeleter>;

struct TFreeDeleter {
  void operator()(void* Block) const { std::free(Block); }
};

std::vector<std::uint8_t> KeyCodesOf(xcb_key_symbols_t* Symbols, xcb_keysym_t KeySym) {
  std::vector<std::uint8_t> Codes;
  std::unique_ptr<xcb_keycode_t, TFreeDeleter> List(xcb_key_symbols_get_keycode(Symbols, KeySym));
  if (!List) return Codes;
  for (const xcb_keycode_t* Code = List.get(); *Code != XCB_NO_SYMBOL; ++Code) Codes.push_back(*Code);
  return Codes;
}

// The modifier bit that one of the given keys sets on this server, or Fallback when none of
// them is bound to a modifier (the common layouts put Alt on Mod1 and NumLock on Mod2).
std::uint16_t ModifierMaskOf(xcb_connection_t* Connection, xcb_key_symbols_t* Symbols,
                             std::initializer_list<xcb_keysym_t> KeySyms, std::uint16_t Fallback) {
  std::vector<std::uint8_t> Wanted;
  for (xcb_keysym_t KeySym : KeySyms) {
    const auto Codes = KeyCodesOf(Symbols, KeySym);
    Wanted.insert(Wanted.end(), Codes.begin(), Codes.end());
  }
  std::unique_ptr<xcb_get_modifier_mapping_reply_t, TFreeDeleter> Reply(
      xcb_get_modifier_mapping_reply(Connection, xcb_get_modifier_mapping(Connection), nullptr));
  if (!Reply || Wanted.empty()) return Fallback;
  const xcb_keycode_t* Codes = xcb_get_modifier_mapping_keycodes(Reply.get());
  const int PerModifier = Reply->keycodes_per_modifier;
  for (int Modifier = 0; Modifier < 8; ++Modifier) {
    for (int I = 0; I < PerModifier; ++I) {
      const xcb_keycode_t Code = Codes[Modifier * PerModifier + I];
      if (Code != 0 && std::find(Wanted.begin(), Wanted.end(), Code) != Wanted.end())
        return static_cast<std::uint16_t>(1u << Modifier);
    }
  }
  return Fallback;
}

}  // namespace

QKeyCombination ShowCalcHotKey(int ShowCalcKey) {
  switch (ShowCalcKey) {
    case 1: return QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_C);
    case 2: return QKeyCombination(Qt::ControlModifier, Qt::Key_F12);
    case 3: return QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_F12);
    default: return QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_M);
  }
}

QString ShowCalcHotKeyText(int ShowCalcKey) {
  return QKeySequence(ShowCalcHotKey(ShowCalcKey)).toString(QKeySequence::PortableText);
}

TGlobalHotKey::TGlobalHotKey(QObject* Parent) : QObject(Parent), FPortal(new TPortalShortcut(this)) {
  connect(FPortal, &TPortalShortcut::Activated, this, &TGlobalHotKey::Activated);
  connect(FPortal, &TPortalShortcut::StateChanged, this, &TGlobalHotKey::PortalStateChanged);
}

TGlobalHotKey::~TGlobalHotKey() {
  // Whoever listens may be going too; the grabs and the session are given back quietly.
  blockSignals(true);
  Unregister();
}

bool TGlobalHotKey::Register(int ShowCalcKey) {
  Unregister();
  FChord = ShowCalcHotKey(ShowCalcKey);
  // Under Wayland an X11 grab (through XWayland) sees the key only while a window of this
  // program has the focus, which is no system-wide key: the portal comes first there.
  if (X11Connection() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return RegisterX11();
  SetStatus(TStatus::Pending);
  FPortal->Bind(FChord);
  return false;
}

bool TGlobalHotKey::RegisterX11() {
  const bool Grabbed = Grab();
  if (Grabbed && !FFilterInstalled) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    FFilterInstalled = true;
  }
  SetStatus(Grabbed ? TStatus::Grabbed : TStatus::Refused);
  return Grabbed;
}

void TGlobalHotKey::PortalStateChanged() {
  if (FStatus != TStatus::Pending && FStatus != TStatus::Bound) return;
  switch (FPortal->State()) {
    case TPortalShortcut::TState::Bound: SetStatus(TStatus::Bound); break;
    case TPortalShortcut::TState::Declined: SetStatus(TStatus::Refused); break;
    case TPortalShortcut::TState::Unavailable:
      // An X server beside Wayland is better than nothing: the key works while the calculator
      // has the focus.
      if (X11Connection())
        RegisterX11();
      else
        SetStatus(TStatus::Unavailable);
      break;
    case TPortalShortcut::TState::Idle:
    case TPortalShortcut::TState::Pending: break;
  }
}

void TGlobalHotKey::Unregister() {
  Ungrab();
  if (FFilterInstalled) {
    if (auto* App = QCoreApplication::instance()) App->removeNativeEventFilter(this);
    FFilterInstalled = false;
  }
  FPortal->Unbind();
  SetStatus(TStatus::NotRegistered);
}

void TGlobalHotKey::SetStatus(TStatus Status) {
  if (FStatus == Status) return;
  FStatus = Status;
  emit StatusChanged();
}

QString TGlobalHotKey::Notice() const {
  const QString Key = QKeySequence(FChord).toString(QKeySequence::PortableText);
  switch (FStatus) {
    case TStatus::Unavailable:
      return QStringLiteral(
                 "The Show Calc Key (%1) does not work here: this desktop offers neither X11 key "
                 "grabs nor global shortcuts.")
          .arg(Key);
    case TStatus::Refused:
      return QStringLiteral(
                 "The Show Calc Key (%1) does not work: the desktop refused it, or another program "
                 "holds it.")
          .arg(Key);
    default: return QString();
  }
}

bool TGlobalHotKey::Grab() {
  xcb_connection_t* Connection = X11Connection();
  if (!Connection) return false;
  TKeySymbols Symbols(xcb_key_symbols_alloc(Connection));
  if (!Symbols) return false;

  FKeyCodes = KeyCodesOf(Symbols.get(), KeySymOf(FChord.key()));
  if (FKeyCodes.empty()) return false;

  const Qt::KeyboardModifiers Wanted = FChord.keyboardModifiers();
  FModifiers = 0;
  if (Wanted & Qt::ShiftModifier) FModifiers |= XCB_MOD_MASK_SHIFT;
  if (Wanted & Qt::ControlModifier) FModifiers |= XCB_MOD_MASK_CONTROL;
  if (Wanted & Qt::AltModifier)
    FModifiers |= ModifierMaskOf(Connection, Symbols.get(), {KeySymAltL, KeySymAltR}, XCB_MOD_MASK_1);
  const std::uint16_t NumLock = ModifierMaskOf(Connection, Symbols.get(), {KeySymNumLock}, XCB_MOD_MASK_2);
  FIgnoredLocks = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | NumLock);

  // A passive grab matches the modifier state exactly, so the chord is grabbed once more for
  // every combination of Caps Lock and Num Lock that may be on while it is pressed.
  const std::uint16_t LockVariants[] = {0, XCB_MOD_MASK_LOCK, NumLock,
                                        static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | NumLock)};
  std::vector<xcb_void_cookie_t> Cookies;
  for (auto Screens = xcb_setup_roots_iterator(xcb_get_setup(Connection)); Screens.rem;
       xcb_screen_next(&Screens)) {
    const xcb_window_t Root = Screens.data->root;
    for (std::uint8_t Code : FKeyCodes) {
      for (std::uint16_t Locks : LockVariants) {
        const auto Modifiers = static_cast<std::uint16_t>(FModifiers | Locks);
        if (std::any_of(FGrabs.begin(), FGrabs.end(), [&](const TGrab& G) {
              return G.Root == Root && G.KeyCode == Code && G.Modifiers == Modifiers;
            }))
          continue;
        Cookies.push_back(xcb_grab_key_checked(Connection, 1, Root, Modifiers, Code, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
        FGrabs.push_back({Root, Code, Modifiers});
      }
    }
  }
  bool Refused = false;
  for (const xcb_void_cookie_t& Cookie : Cookies) {
    if (xcb_generic_error_t* Error = xcb_request_check(Connection, Cookie)) {
      Refused = true;
      std::free(Error);
    }
  }
  if (Refused) {
    Ungrab();
    return false;
  }
  return true;
}

void TGlobalHotKey::Ungrab() {
  if (xcb_connection_t* Connection = X11Connection(); Connection && !FGrabs.empty()) {
    for (const TGrab& G : FGrabs) xcb_ungrab_key(Connection, G.KeyCode, G.Root, G.Modifiers);
    xcb_flush(Connection);
  }
  FGrabs.clear();
}

bool TGlobalHotKey::nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) {
  Q_UNUSED(Result);
  if (!IsGrabbed() || EventType != QByteArrayLiteral("xcb_generic_event_t")) return false;
  const auto* Event = static_cast<const xcb_generic_event_t*>(Message);
  const std::uint8_t Type = Event->response_type & ~0x80;

  if (Type == XCB_MAPPING_NOTIFY) {
    // A new keyboard layout may move the key to another keycode or the locks to other bits.
    const auto* Mapping = static_cast<const xcb_mapping_notify_event_t*>(Message);
    if (Mapping->request != XCB_MAPPING_POINTER) {
      Ungrab();
      if (!Grab()) SetStatus(TStatus::Refused);
    }
    return false;
  }
  if (Type != XCB_KEY_PRESS && Type != XCB_KEY_RELEASE) return false;

  const auto* Key = static_cast<const xcb_key_press_event_t*>(Message);
  const auto State = static_cast<std::uint16_t>(Key->state & ModifierBits & ~FIgnoredLocks);
  if (State != FModifiers || std::find(FKeyCodes.begin(), FKeyCodes.end(), Key->detail) == FKeyCodes.end())
    return false;
  // Raised once the event has been through Qt: Qt takes the key's time stamp first, and the window
  // manager then sees the activation that follows as answering this key press, not as a program
  // stealing the focus.
  if (Type == XCB_KEY_PRESS) QMetaObject::invokeMethod(this, &TGlobalHotKey::Activated, Qt::QueuedConnection);
  // A key reported at a root window reaches no window of ours, so Qt may see it (and drops it after
  // noting its time); one reported at our own focused window must not type into it.
  const bool AtRoot =
      std::any_of(FGrabs.begin(), FGrabs.end(), [Key](const TGrab& G) { return G.Root == Key->event; });
  return !AtRoot;
}
