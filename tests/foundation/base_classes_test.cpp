/*
 * Exercises the listener contract of BaseClass, BaseComponent and BaseSection through small
 * subclasses that append each callback to a shared string log. A notifier keeps an ordered
 * listener list without duplicates. notifyChange tells each listener once, in order of first
 * registration, and destroying the notifier sends notifierDestroyed the same way. A listener
 * destroyed first, or unregistered during a broadcast, is never called again. Component notifiers
 * skip entries that lack the IQorComponent interface. A section's onChange fires on each effective
 * active switch, and on a change only while the section is active.
 */
#include "foundation/base_classes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A notifier with one option; its setter tells the listeners only after an effective change.
class Notifier : public BaseClass {
 public:
  int value() const { return m_value; }
  // The early return keeps a repeated value silent, which the broadcast test relies on when it
  // sets 0 and then 5 twice.
  void setValue(int value) {
    if (value == m_value) return;
    m_value = value;
    // The field is updated before the broadcast, so a listener calling value() during the callback
    // sees the new value.
    notifyChange();
  }

 private:
  int m_value = 0;
};

// Writes "<name>:changed" / "<name>:destroyed" into a shared log and remembers the sender.
class Listener : public BaseClass {
 public:
  // Only a reference to the log is kept, so the log must outlive the listener; every test declares
  // it first for that reason.
  Listener(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

  void notifierChanged(BaseClass* sender) override {
    m_log.push_back(m_name + ":changed");
    // Recorded so tests can check that the notifier passes itself, not some other object, as the
    // sender.
    lastSender = sender;
    // Runs inside the broadcast, which lets a test change the notifier's listener list while the
    // notifier is still looping over it.
    if (onChanged) onChanged();
  }
  void notifierDestroyed(BaseClass* sender) override {
    m_log.push_back(m_name + ":destroyed");
    // During destruction the sender is an object that is going away, so tests compare only its
    // address.
    lastSender = sender;
  }

  BaseClass* lastSender = nullptr;
  std::function<void()> onChanged;

 private:
  std::string m_name;
  Log& m_log;
};

// Duplicate and null registrations must leave exactly one entry, and removing an absent or null
// listener changes nothing.
TEST(BaseClassNotification, RegisterKeepsOneEntryAndIgnoresNullOrAbsent) {
  Log log;
  Notifier notifier;
  Listener a("a", log), b("b", log);

  notifier.registerForNotification(&a);
  notifier.registerForNotification(&a);
  notifier.registerForNotification(nullptr);
  EXPECT_EQ(notifier.listeners(), std::vector<BaseClass*>{&a});

  notifier.unregisterForNotification(&b);
  notifier.unregisterForNotification(nullptr);
  EXPECT_EQ(notifier.listeners(), std::vector<BaseClass*>{&a});

  // A listener registered twice is still told once.
  notifier.setValue(1);
  EXPECT_EQ(log, Log{"a:changed"});

  // Once the only listener is removed, a change reaches nobody, and the log stays at its single
  // earlier entry.
  notifier.unregisterForNotification(&a);
  EXPECT_TRUE(notifier.listeners().empty());
  notifier.setValue(2);
  EXPECT_EQ(log, Log{"a:changed"});
}

// Registration order is b, a, c, and the log must follow that order rather than the order of
// declaration.
TEST(BaseClassNotification, OnlyAnEffectiveChangeIsBroadcastInRegistrationOrder) {
  Log log;
  Notifier notifier;
  Listener a("a", log), b("b", log), c("c", log);
  notifier.registerForNotification(&b);
  notifier.registerForNotification(&a);
  notifier.registerForNotification(&c);

  notifier.setValue(0);  // the current value
  EXPECT_TRUE(log.empty());

  notifier.setValue(5);
  EXPECT_EQ(log, (Log{"b:changed", "a:changed", "c:changed"}));
  EXPECT_EQ(a.lastSender, &notifier);

  log.clear();
  // Setting 5 again is not an effective change, so nobody is told, yet the stored value stays 5.
  notifier.setValue(5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(notifier.value(), 5);
}

// The listener a is registered twice, at positions one and three, but is told once, at its first
// position, giving a, b, c.
TEST(BaseClassNotification, DestructionTellsEachListenerOnceInOrder) {
  Log log;
  Listener a("a", log), b("b", log), c("c", log);
  auto notifier = std::make_unique<Notifier>();
  // Kept as a number: the notifier is gone when it is compared.
  const auto notifierAddress = reinterpret_cast<std::uintptr_t>(notifier.get());
  notifier->registerForNotification(&a);
  notifier->registerForNotification(&b);
  notifier->registerForNotification(&a);
  notifier->registerForNotification(&c);

  // Resetting the pointer runs the notifier's destructor, which is what sends the destroyed
  // callbacks.
  notifier.reset();
  EXPECT_EQ(log, (Log{"a:destroyed", "b:destroyed", "c:destroyed"}));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.lastSender), notifierAddress);

  // The listeners outlive the notifier and can listen elsewhere; nothing refers back to it.
  Notifier other;
  other.registerForNotification(&a);
  log.clear();
  other.setValue(3);
  EXPECT_EQ(log, Log{"a:changed"});
}

// The listener a sits in two notifiers' lists; its destruction must remove it from both while b
// stays in the first.
TEST(BaseClassNotification, ListenerDestroyedFirstLeavesEveryList) {
  Log log;
  Notifier first, second;
  Listener b("b", log);
  auto a = std::make_unique<Listener>("a", log);
  first.registerForNotification(a.get());
  first.registerForNotification(&b);
  second.registerForNotification(a.get());

  a.reset();
  EXPECT_EQ(first.listeners(), std::vector<BaseClass*>{&b});
  EXPECT_TRUE(second.listeners().empty());

  // The second notifier now has an empty list, so its change adds nothing to the log.
  first.setValue(1);
  second.setValue(1);
  EXPECT_EQ(log, Log{"b:changed"});
}

// The hook on a removes b, which has not been told yet, and then a itself; the loop must skip b
// and still reach c.
TEST(BaseClassNotification, ListenerRemovedDuringABroadcastIsNotTold) {
  Log log;
  Notifier notifier;
  Listener a("a", log), b("b", log), c("c", log);
  notifier.registerForNotification(&a);
  notifier.registerForNotification(&b);
  notifier.registerForNotification(&c);
  a.onChanged = [&] {
    notifier.unregisterForNotification(&b);
    notifier.unregisterForNotification(&a);
  };

  notifier.setValue(1);
  // Only a and c are logged, and c alone remains registered afterwards.
  EXPECT_EQ(log, (Log{"a:changed", "c:changed"}));
  EXPECT_EQ(notifier.listeners(), std::vector<BaseClass*>{&c});
}

// ---- components ----

class ChangingComponent : public BaseComponent {
 public:
  void setValue(int value) {
    if (value == m_value) return;
    m_value = value;
    notifyChange();
  }

 private:
  int m_value = 0;
};

class RecordingComponent : public BaseComponent {
 public:
  RecordingComponent(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
  // Component listeners receive a Component pointer, unlike BaseClass listeners, which receive a
  // BaseClass pointer.
  void notifierChanged(Component* sender) override {
    m_log.push_back(m_name + ":changed");
    lastSender = sender;
  }
  void notifierDestroyed(Component*) override { m_log.push_back(m_name + ":destroyed"); }

  Component* lastSender = nullptr;

 private:
  std::string m_name;
  Log& m_log;
};

// A component of another library that still implements the notification interface.
class ForeignListener : public Component, public IQorComponent {
 public:
  // Derives from Component and IQorComponent but not from BaseComponent, so the notifier must find
  // the interface on any component it holds.
  explicit ForeignListener(Log& log) : m_log(log) {}
  void notifierChanged(Component*) override { m_log.push_back("foreign:changed"); }
  void notifierDestroyed(Component*) override { m_log.push_back("foreign:destroyed"); }

 private:
  Log& m_log;
};

// The list holds a, a plain Component, the foreign listener, b, and a again; the plain one and the
// duplicate must both be skipped.
TEST(BaseComponentNotification, PlainComponentsAreSkippedAndOthersToldInOrder) {
  Log log;
  RecordingComponent a("a", log), b("b", log);
  Component plain;
  ForeignListener foreign(log);
  auto notifier = std::make_unique<ChangingComponent>();
  notifier->registerForNotification(&a);
  notifier->registerForNotification(&plain);
  notifier->registerForNotification(&foreign);
  notifier->registerForNotification(&b);
  notifier->registerForNotification(&a);

  notifier->setValue(0);
  EXPECT_TRUE(log.empty());
  notifier->setValue(7);
  EXPECT_EQ(log, (Log{"a:changed", "foreign:changed", "b:changed"}));
  EXPECT_EQ(a.lastSender, notifier.get());

  log.clear();
  // Destruction skips the plain component in the same way, so the destroyed messages mirror the
  // changed ones.
  notifier.reset();
  EXPECT_EQ(log, (Log{"a:destroyed", "foreign:destroyed", "b:destroyed"}));
}

// A component listener destroyed first is dropped, so the later change reaches only b.
TEST(BaseComponentNotification, ComponentListenerDestroyedFirstIsNotCalled) {
  Log log;
  ChangingComponent notifier;
  RecordingComponent b("b", log);
  auto a = std::make_unique<RecordingComponent>("a", log);
  notifier.registerForNotification(a.get());
  notifier.registerForNotification(&b);

  a.reset();
  notifier.setValue(1);
  EXPECT_EQ(log, Log{"b:changed"});

  // With b gone as well the list is empty, and the log keeps its one entry.
  notifier.unregisterForNotification(&b);
  notifier.setValue(2);
  EXPECT_EQ(log, Log{"b:changed"});
}

// ---- sections ----

// A section with one option (default 2) that fires onChange through the base rule.
class DigitsSection : public BaseSection {
 public:
  int digits() const { return m_digits; }
  // changed() is the base rule; the test below shows that it fires onChange only while the section
  // is active.
  void setDigits(int value) {
    if (value == m_digits) return;
    m_digits = value;
    changed();
  }
  // Restores the default of 2 directly, without going through changed().
  void reset() override { m_digits = 2; }
  // Reports defaults only when the base's check holds and the digits are still 2.
  bool getAllDefaults() const override { return BaseSection::getAllDefaults() && m_digits == 2; }

 private:
  int m_digits = 2;
};

TEST(BaseSection, SetActiveFiresOnEveryEffectiveSwitchAndMutesChangesWhileInactive) {
  DigitsSection Section;
  int fired = 0;
  // onChange receives the section itself, which is checked on every call.
  Section.onChange = [&](BaseSection* sender) {
    EXPECT_EQ(sender, &Section);
    ++fired;
  };
  // A new section starts active, so setActive(true) on the next line is not a switch.
  EXPECT_TRUE(Section.active());

  Section.setActive(true);
  EXPECT_EQ(fired, 0);
  // Each effective switch fires once: false counts, and a repeated false does not.
  Section.setActive(false);
  EXPECT_EQ(fired, 1);
  Section.setActive(false);
  EXPECT_EQ(fired, 1);

  // While inactive the change is stored but not announced, so the count stays at 1.
  Section.setDigits(5);
  EXPECT_EQ(Section.digits(), 5);
  EXPECT_EQ(fired, 1);

  // Reactivation fires once, and afterwards each effective change fires again, while a repeat of 6
  // does not.
  Section.setActive(true);
  EXPECT_EQ(fired, 2);
  Section.setDigits(6);
  EXPECT_EQ(fired, 3);
  Section.setDigits(6);
  EXPECT_EQ(fired, 3);
}

}  // namespace

namespace {

// A plain component cannot unregister itself, so the platform part does it: a notifier that
// outlives it never reaches it again, and still tells the listeners that are left, on a change
// and when it goes.
TEST(ComponentNotification, APlainListenerDestroyedFirstLeavesTheList) {
  Log log;
  RecordingComponent listener("listener", log);
  auto notifier = std::make_unique<ChangingComponent>();
  {
    // Declared in an inner block, so it is destroyed while still registered and before the
    // notifier changes.
    Component plain;
    notifier->registerForNotification(&plain);
    notifier->registerForNotification(&listener);
  }
  notifier->setValue(1);
  notifier.reset();
  // Both the change and the destruction reach only the recorded listener.
  EXPECT_EQ(log, (Log{"listener:changed", "listener:destroyed"}));
}

}  // namespace
