// The tovex-games program: flags, back end and frame loop are the engine's application shell; the
// first scene comes from here (the demo scene until the hub's loader takes its place).
#include "engine/app/application.h"
#include "engine/app/demo_scene.h"

int main(int argc, char** argv) { return engine::RunApplication(argc, argv, [] { engine::CreateDemoScene(); }); }
