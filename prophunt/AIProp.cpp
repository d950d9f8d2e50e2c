/*
 * Runs a prop as a state machine in which the current state acts every frame and drives sensing,
 * walking and disguising through the methods here. Damage comes from outside the states and can
 * replace the running one: a wound below a threshold forces the run state, and death removes the
 * state and switches the object off. The disguise is a child object that CloneObject replaces with
 * each new look.
 */
#include "prophunt/AIProp.h"

#include "characters/AISensor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "prophunt/ConfigModel.h"
#include "prophunt/HideObj.h"
#include "prophunt/UIPropHunt.h"
#include "prophunt/NavWalk.h"
#include "prophunt/PropStates.h"

void AIProp::Awake() {
  agent = GetComponent<eng::NavMeshAgent>();
  if (!agent) eng::Log::Error(Name() + " not found component agent!");
  aiSensor = GetComponent<AISensor>();
  if (!aiSensor) eng::Log::Error(Name() + " ai sensor component not found");
}

void AIProp::Start() {
  FindTarget();
  ChangeState(std::make_unique<PropIdleState>());
  // Damage is taken from currentHp, which is 0 until this line, while hp keeps the full amount.
  currentHp = hp;
}

void AIProp::Update() {
  if (currentState) currentState->OnExecute(*this);
}

eng::Transform* AIProp::NearestTarget() const {
  AISensor* s = aiSensor.Get();
  return s ? s->NearestTarget() : nullptr;
}

bool AIProp::IsDestination() const { return NavWalk::Arrived(agent.Get(), transform(), destination); }

std::string AIProp::StateName() const {
  const IState<AIProp>* s = currentState.get();
  if (!s) return "None";
  return dynamic_cast<const PropIdleState*>(s) ? "Idle" : "Run";
}

void AIProp::ChangeState(std::unique_ptr<IState<AIProp>> newState) {
  // Keeps the outgoing state alive to the end of this call, since it may be the very state whose
  // code asked for the change.
  std::unique_ptr<IState<AIProp>> old = std::move(currentState);
  if (old) old->OnExit(*this);
  currentState = std::move(newState);
  if (currentState) currentState->OnEnter(*this);
}

void AIProp::RandomMove() {
  // A bounded search: with no reachable point found the prop stays where it is and the state
  // moves on as on arrival (its destination is its own position).
  if (auto p = NavWalk::RandomPoint(transform().Position(), moveRadius))
    SetDestination(*p);
  else
    destination = transform().Position();
}

void AIProp::SetDestination(const eng::Vec3& p) {
  if (NavWalk::WalkTo(agent.Get(), transform(), p)) destination = p;
}

void AIProp::StopMoving() { NavWalk::Stop(agent.Get()); }

void AIProp::FindTarget() {
  if (AISensor* s = aiSensor.Get()) s->DetectTarget();
}

void AIProp::ChangeSpeed(float speed) {
  if (eng::NavMeshAgent* a = agent.Get()) a->SetSpeed(speed);
}

void AIProp::CloneObject(eng::GameObject& model) {
  if (eng::GameObject* old = currentObject.Get()) old->SetActive(false);
  HideObj* source = model.GetComponent<HideObj>();
  if (source) source->DestroySelectEffect();
  // Only an object with a template can be copied; the highlight above is removed either way.
  if (!source || !source->sourceTemplate) return;
  eng::Scene& scene = *GetScene();
  eng::GameObject* copy = scene.Instantiate(*source->sourceTemplate, transform().Position(), eng::Quat(1, 0, 0, 0),
                                            &transform());
  if (!copy) return;
  int huntObject = eng::Layers::NameToLayer("HuntObject");
  // An unknown layer name gives a negative index, and the copy then keeps the layers of its
  // template.
  if (huntObject >= 0) copy->SetLayerRecursively(huntObject);
  copy->SetTag("Blood");
  // The copy is a look, not a second hideable object: it neither falls nor is picked again.
  if (auto* rb = copy->GetComponent<eng::Rigidbody>()) rb->SetKinematic(true);
  if (auto* h = copy->GetComponent<HideObj>()) h->SetEnabled(false);
  // Must follow the parenting done by Instantiate, because the fitter looks for a character
  // controller on its own parent.
  if (ConfigModel* c = copy->GetComponentInChildren<ConfigModel>()) c->AutoConfig();
  // The previous disguise is destroyed only once the new copy exists.
  if (eng::GameObject* old = currentObject.Get()) scene.Destroy(old);
  currentObject = copy;
}

void AIProp::TakeDamage(int damage) {
  // Further hits on a dead prop are ignored, so the HUD hears of each death once.
  if (isDead) return;
  currentHp -= damage;
  if (currentHp <= 0) {
    currentHp = 0;
    isDead = true;
    // The state exits while the object is still active; the HUD is told last, when the prop is
    // already dead and switched off.
    ChangeState(nullptr);
    gameObject()->SetActive(false);
    if (UIPropHunt* hud = UIPropHunt::Live()) hud->OnPropDead();
    return;
  }
  // From 100, a hit of 30 leaves 70 and changes nothing, while a hit of 31 leaves 69 and makes the
  // prop flee.
  if (currentHp < 70) {
    if (!dynamic_cast<PropRunState*>(currentState.get())) ChangeState(std::make_unique<PropRunState>());
    // Set after the state change so that it overrides any speed chosen on entering the run state.
    // A prop already running keeps its state and only gets the speed.
    ChangeSpeed(10);
  }
}
