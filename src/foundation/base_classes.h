#pragma once

#include <QString>
#include <functional>
#include <vector>

// Root of the library's plain objects: a life cycle that starts from the defaults of Reset and
// a list of listeners told about changes (notifierChanged) and about destruction
// (notifierDestroyed). Listeners are not owned. A listener that goes first unregisters itself
// from everything it listens to, so a notifier never calls a dead object.
class BaseClass {
 public:
  BaseClass();
  virtual ~BaseClass();
  BaseClass(const BaseClass&) = delete;
  BaseClass& operator=(const BaseClass&) = delete;

  virtual void notifierDestroyed(BaseClass* sender);
  virtual void notifierChanged(BaseClass* sender);
  // Holds the defaults; constructors of classes with options call it once.
  virtual void reset();

  void registerForNotification(BaseClass* givenClass);
  void unregisterForNotification(BaseClass* givenClass);
  const std::vector<BaseClass*>& listeners() const { return m_notificationList; }

 protected:
  // Tells every listener, in registration order, that this object changed.
  void notifyChange();

 private:
  std::vector<BaseClass*> m_notificationList;
  std::vector<BaseClass*> m_listeningTo;  // notifiers this object registered with
};

class BaseComponent;

// The platform's component: an owner, a name and a "loading" state while its configuration is
// being read. Components that are not library components can still sit in a listener list;
// every component leaves the lists it sits in when it is destroyed.
class Component {
 public:
  explicit Component(Component* owner = nullptr) : m_owner(owner) {}
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Component* owner() const { return m_owner; }
  bool isLoading() const { return m_loading; }
  // Brackets reading a component's saved configuration; Loaded runs when it is done.
  void beginLoading() { m_loading = true; }
  void endLoading() {
    m_loading = false;
    loaded();
  }

 protected:
  virtual void loaded() {}

 private:
  friend class BaseComponent;
  Component* m_owner;
  bool m_loading = false;
  std::vector<BaseComponent*> m_listeningTo;  // components whose listener list holds this one
};

// What a listening component must implement to be told about changes.
class IQorComponent {
 public:
  virtual ~IQorComponent() = default;
  virtual void notifierDestroyed(Component* sender) = 0;
  virtual void notifierChanged(Component* sender) = 0;
};

class BaseComponent : public Component, public IQorComponent {
 public:
  explicit BaseComponent(Component* owner = nullptr);
  ~BaseComponent() override;

  void notifierDestroyed(Component* sender) override;
  void notifierChanged(Component* sender) override;
  virtual void reset();

  void registerForNotification(Component* givenComponent);
  void unregisterForNotification(Component* givenComponent);

 protected:
  // Only listeners that implement IQorComponent are told; others are skipped.
  void notifyChange();

 private:
  friend class Component;
  std::vector<Component*> m_notificationList;
};

// A persistent group of settings inside a component. It fires onChange after an effective
// change while Active; switching Active itself always fires.
class BaseSection {
 public:
  using NotifyEvent = std::function<void(BaseSection* sender)>;

  BaseSection() = default;
  virtual ~BaseSection() = default;

  bool active() const { return m_active; }
  virtual void setActive(bool value);
  virtual bool getAllDefaults() const { return true; }
  virtual void reset() {}

  NotifyEvent onChange;

 protected:
  // Fires onChange when the section is active.
  void changed();

 private:
  bool m_active = true;
};
