#pragma once

#include <QString>
#include <functional>
#include <vector>

// Root of the library's plain objects: a life cycle that starts from the defaults of Reset and
// a list of listeners told about changes (NotifierChanged) and about destruction
// (NotifierDestroyed). Listeners are not owned. A listener that goes first unregisters itself
// from everything it listens to, so a notifier never calls a dead object.
class TQorBaseClass {
 public:
  TQorBaseClass();
  virtual ~TQorBaseClass();
  TQorBaseClass(const TQorBaseClass&) = delete;
  TQorBaseClass& operator=(const TQorBaseClass&) = delete;

  virtual void NotifierDestroyed(TQorBaseClass* Sender);
  virtual void NotifierChanged(TQorBaseClass* Sender);
  // Holds the defaults; constructors of classes with options call it once.
  virtual void Reset();

  void RegisterForNotification(TQorBaseClass* GivenClass);
  void UnregisterForNotification(TQorBaseClass* GivenClass);
  const std::vector<TQorBaseClass*>& Listeners() const { return FNotificationList; }

 protected:
  // Tells every listener, in registration order, that this object changed.
  void NotifyChange();

 private:
  std::vector<TQorBaseClass*> FNotificationList;
  std::vector<TQorBaseClass*> FListeningTo;  // notifiers this object registered with
};

class TQorBaseComponent;

// The platform's component: an owner, a name and a "loading" state while its configuration is
// being read. Components that are not library components can still sit in a listener list;
// every component leaves the lists it sits in when it is destroyed.
class TComponent {
 public:
  explicit TComponent(TComponent* Owner = nullptr) : FOwner(Owner) {}
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  bool IsLoading() const { return FLoading; }
  // Brackets reading a component's saved configuration; Loaded runs when it is done.
  void BeginLoading() { FLoading = true; }
  void EndLoading() {
    FLoading = false;
    Loaded();
  }

 protected:
  virtual void Loaded() {}

 private:
  friend class TQorBaseComponent;
  TComponent* FOwner;
  bool FLoading = false;
  std::vector<TQorBaseComponent*> FListeningTo;  // components whose listener list holds this one
};

// What a listening component must implement to be told about changes.
class IQorComponent {
 public:
  virtual ~IQorComponent() = default;
  virtual void NotifierDestroyed(TComponent* Sender) = 0;
  virtual void NotifierChanged(TComponent* Sender) = 0;
};

class TQorBaseComponent : public TComponent, public IQorComponent {
 public:
  explicit TQorBaseComponent(TComponent* Owner = nullptr);
  ~TQorBaseComponent() override;

  void NotifierDestroyed(TComponent* Sender) override;
  void NotifierChanged(TComponent* Sender) override;
  virtual void Reset();

  void RegisterForNotification(TComponent* GivenComponent);
  void UnregisterForNotification(TComponent* GivenComponent);

 protected:
  // Only listeners that implement IQorComponent are told; others are skipped.
  void NotifyChange();

 private:
  friend class TComponent;
  std::vector<TComponent*> FNotificationList;
};

// A persistent group of settings inside a component. It fires OnChange after an effective
// change while Active; switching Active itself always fires.
class TQorBaseSection {
 public:
  using TNotifyEvent = std::function<void(TQorBaseSection* Sender)>;

  TQorBaseSection() = default;
  virtual ~TQorBaseSection() = default;

  bool Active() const { return FActive; }
  virtual void SetActive(bool Value);
  virtual bool GetAllDefaults() const { return true; }
  virtual void Reset() {}

  TNotifyEvent OnChange;

 protected:
  // Fires OnChange when the section is active.
  void Changed();

 private:
  bool FActive = true;
};
