#pragma once
// What blasts and balloons need of the physics gun's parts without knowing the gun: the
// wake-and-settle control of a placed body, and whether the gun holds it now.
class IDragControl {
 public:
  virtual ~IDragControl() = default;
  /// Wakes the object (a resting prop becomes a free body, a character goes limp) and stops
  /// its settling; isOverrideMass makes its mass 1 while controlled.
  virtual void StartControl(bool isOverrideMass) = 0;
  /// Ends control and starts the settle timer.
  virtual void EndControl() = 0;
};

class IDraggable {
 public:
  virtual ~IDraggable() = default;
  /// True while the physics gun holds the object.
  virtual bool IsDragging() const = 0;
};
