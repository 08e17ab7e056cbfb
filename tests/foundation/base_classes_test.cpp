#include "foundation/base_classes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// A notifier with one option; its setter tells the listeners only after an effective change.
class TNotifier : public TQorBaseClass {
 public:
  int Value() const { return FValue; }
  void SetValue(int Value) {
    if (Value == FValue) return;
    FValue = Value;
    NotifyChange();
  }

 private:
  int FValue = 0;
};

// Writes "<name>:changed" / "<name>:destroyed" into a shared log and remembers the sender.
class TListener : public TQorBaseClass {
 public:
  TListener(std::string Name, TLog& Log) : FName(std::move(Name)), FLog(Log) {}

  void NotifierChanged(TQorBaseClass* Sender) override {
    FLog.push_back(FName + ":changed");
    LastSender = Sender;
    if (OnChanged) OnChanged();
  }
  void NotifierDestroyed(TQorBaseClass* Sender) override {
    FLog.push_back(FName + ":destroyed");
    LastSender = Sender;
  }

  TQorBaseClass* LastSender = nullptr;
  std::function<void()> OnChanged;

 private:
  std::string FName;
  TLog& FLog;
};

TEST(BaseClassNotification, RegisterKeepsOneEntryAndIgnoresNullOrAbsent) {
  TLog Log;
  TNotifier Notifier;
  TListener A("a", Log), B("b", Log);

  Notifier.RegisterForNotification(&A);
  Notifier.RegisterForNotification(&A);
  Notifier.RegisterForNotification(nullptr);
  EXPECT_EQ(Notifier.Listeners(), std::vector<TQorBaseClass*>{&A});

  Notifier.UnregisterForNotification(&B);
  Notifier.UnregisterForNotification(nullptr);
  EXPECT_EQ(Notifier.Listeners(), std::vector<TQorBaseClass*>{&A});

  // A listener registered twice is still told once.
  Notifier.SetValue(1);
  EXPECT_EQ(Log, TLog{"a:changed"});

  Notifier.UnregisterForNotification(&A);
  EXPECT_TRUE(Notifier.Listeners().empty());
  Notifier.SetValue(2);
  EXPECT_EQ(Log, TLog{"a:changed"});
}

TEST(BaseClassNotification, OnlyAnEffectiveChangeIsBroadcastInRegistrationOrder) {
  TLog Log;
  TNotifier Notifier;
  TListener A("a", Log), B("b", Log), C("c", Log);
  Notifier.RegisterForNotification(&B);
  Notifier.RegisterForNotification(&A);
  Notifier.RegisterForNotification(&C);

  Notifier.SetValue(0);  // the current value
  EXPECT_TRUE(Log.empty());

  Notifier.SetValue(5);
  EXPECT_EQ(Log, (TLog{"b:changed", "a:changed", "c:changed"}));
  EXPECT_EQ(A.LastSender, &Notifier);

  Log.clear();
  Notifier.SetValue(5);
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Notifier.Value(), 5);
}

TEST(BaseClassNotification, DestructionTellsEachListenerOnceInOrder) {
  TLog Log;
  TListener A("a", Log), B("b", Log), C("c", Log);
  auto Notifier = std::make_unique<TNotifier>();
  // Kept as a number: the notifier is gone when it is compared.
  const auto NotifierAddress = reinterpret_cast<std::uintptr_t>(Notifier.get());
  Notifier->RegisterForNotification(&A);
  Notifier->RegisterForNotification(&B);
  Notifier->RegisterForNotification(&A);
  Notifier->RegisterForNotification(&C);

  Notifier.reset();
  EXPECT_EQ(Log, (TLog{"a:destroyed", "b:destroyed", "c:destroyed"}));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(B.LastSender), NotifierAddress);

  // The listeners outlive the notifier and can listen elsewhere; nothing refers back to it.
  TNotifier Other;
  Other.RegisterForNotification(&A);
  Log.clear();
  Other.SetValue(3);
  EXPECT_EQ(Log, TLog{"a:changed"});
}

TEST(BaseClassNotification, ListenerDestroyedFirstLeavesEveryList) {
  TLog Log;
  TNotifier First, Second;
  TListener B("b", Log);
  auto A = std::make_unique<TListener>("a", Log);
  First.RegisterForNotification(A.get());
  First.RegisterForNotification(&B);
  Second.RegisterForNotification(A.get());

  A.reset();
  EXPECT_EQ(First.Listeners(), std::vector<TQorBaseClass*>{&B});
  EXPECT_TRUE(Second.Listeners().empty());

  First.SetValue(1);
  Second.SetValue(1);
  EXPECT_EQ(Log, TLog{"b:changed"});
}

TEST(BaseClassNotification, ListenerRemovedDuringABroadcastIsNotTold) {
  TLog Log;
  TNotifier Notifier;
  TListener A("a", Log), B("b", Log), C("c", Log);
  Notifier.RegisterForNotification(&A);
  Notifier.RegisterForNotification(&B);
  Notifier.RegisterForNotification(&C);
  A.OnChanged = [&] {
    Notifier.UnregisterForNotification(&B);
    Notifier.UnregisterForNotification(&A);
  };

  Notifier.SetValue(1);
  EXPECT_EQ(Log, (TLog{"a:changed", "c:changed"}));
  EXPECT_EQ(Notifier.Listeners(), std::vector<TQorBaseClass*>{&C});
}

// ---- components ----

class TChangingComponent : public TQorBaseComponent {
 public:
  void SetValue(int Value) {
    if (Value == FValue) return;
    FValue = Value;
    NotifyChange();
  }

 private:
  int FValue = 0;
};

class TRecordingComponent : public TQorBaseComponent {
 public:
  TRecordingComponent(std::string Name, TLog& Log) : FName(std::move(Name)), FLog(Log) {}
  void NotifierChanged(TComponent* Sender) override {
    FLog.push_back(FName + ":changed");
    LastSender = Sender;
  }
  void NotifierDestroyed(TComponent*) override { FLog.push_back(FName + ":destroyed"); }

  TComponent* LastSender = nullptr;

 private:
  std::string FName;
  TLog& FLog;
};

// A component of another library that still implements the notification interface.
class TForeignListener : public TComponent, public IQorComponent {
 public:
  explicit TForeignListener(TLog& Log) : FLog(Log) {}
  void NotifierChanged(TComponent*) override { FLog.push_back("foreign:changed"); }
  void NotifierDestroyed(TComponent*) override { FLog.push_back("foreign:destroyed"); }

 private:
  TLog& FLog;
};

TEST(BaseComponentNotification, PlainComponentsAreSkippedAndOthersToldInOrder) {
  TLog Log;
  TRecordingComponent A("a", Log), B("b", Log);
  TComponent Plain;
  TForeignListener Foreign(Log);
  auto Notifier = std::make_unique<TChangingComponent>();
  Notifier->RegisterForNotification(&A);
  Notifier->RegisterForNotification(&Plain);
  Notifier->RegisterForNotification(&Foreign);
  Notifier->RegisterForNotification(&B);
  Notifier->RegisterForNotification(&A);

  Notifier->SetValue(0);
  EXPECT_TRUE(Log.empty());
  Notifier->SetValue(7);
  EXPECT_EQ(Log, (TLog{"a:changed", "foreign:changed", "b:changed"}));
  EXPECT_EQ(A.LastSender, Notifier.get());

  Log.clear();
  Notifier.reset();
  EXPECT_EQ(Log, (TLog{"a:destroyed", "foreign:destroyed", "b:destroyed"}));
}

TEST(BaseComponentNotification, ComponentListenerDestroyedFirstIsNotCalled) {
  TLog Log;
  TChangingComponent Notifier;
  TRecordingComponent B("b", Log);
  auto A = std::make_unique<TRecordingComponent>("a", Log);
  Notifier.RegisterForNotification(A.get());
  Notifier.RegisterForNotification(&B);

  A.reset();
  Notifier.SetValue(1);
  EXPECT_EQ(Log, TLog{"b:changed"});

  Notifier.UnregisterForNotification(&B);
  Notifier.SetValue(2);
  EXPECT_EQ(Log, TLog{"b:changed"});
}

// ---- sections ----

// A section with one option (default 2) that fires OnChange through the base rule.
class TDigitsSection : public TQorBaseSection {
 public:
  int Digits() const { return FDigits; }
  void SetDigits(int Value) {
    if (Value == FDigits) return;
    FDigits = Value;
    Changed();
  }
  void Reset() override { FDigits = 2; }
  bool GetAllDefaults() const override { return TQorBaseSection::GetAllDefaults() && FDigits == 2; }

 private:
  int FDigits = 2;
};

TEST(BaseSection, SetActiveFiresOnEveryEffectiveSwitchAndMutesChangesWhileInactive) {
  TDigitsSection Section;
  int Fired = 0;
  Section.OnChange = [&](TQorBaseSection* Sender) {
    EXPECT_EQ(Sender, &Section);
    ++Fired;
  };
  EXPECT_TRUE(Section.Active());

  Section.SetActive(true);
  EXPECT_EQ(Fired, 0);
  Section.SetActive(false);
  EXPECT_EQ(Fired, 1);
  Section.SetActive(false);
  EXPECT_EQ(Fired, 1);

  Section.SetDigits(5);
  EXPECT_EQ(Section.Digits(), 5);
  EXPECT_EQ(Fired, 1);

  Section.SetActive(true);
  EXPECT_EQ(Fired, 2);
  Section.SetDigits(6);
  EXPECT_EQ(Fired, 3);
  Section.SetDigits(6);
  EXPECT_EQ(Fired, 3);
}

}  // namespace

namespace {

// A plain component cannot unregister itself, so the platform part does it: a notifier that
// outlives it never reaches it again.
TEST(ComponentNotification, APlainListenerDestroyedFirstLeavesTheList) {
  TQorBaseComponent Notifier;
  {
    TComponent Plain;
    Notifier.RegisterForNotification(&Plain);
  }
  auto Second = std::make_unique<TQorBaseComponent>();
  Second->RegisterForNotification(&Notifier);
  Second.reset();  // tells Notifier, which must still be whole
  SUCCEED();
}

}  // namespace
