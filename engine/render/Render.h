#pragma once
// Everything a game scene or the application needs from the renderer.
//
// The application, once at start:
//   auto window = engine::Window::Open({.title = "Quarrowen"});   // none when --headless
//   engine::Renderer renderer(window.get());                      // nullptr: the null renderer
//   if (window) { engine.AddSystem(*window); window->EventSink(&input); }
//   engine.AddSystem(renderer);
//   renderer.UiSource([&] { return &uiDrawList; });
//   renderer.CaptureScreenshot("shot.png");                       // written after the next frame
//
// A scene: a Camera, a Light, MeshRenderers from MeshFactory's shapes (or BusModel and
// PassengerModel), a LineRenderer for the route, and a RenderTexture as a camera's target
// for the minimap, shown through UiTexture::rendererTextureId = texture->TextureId().

#include "engine/render/BlobShadow.h"
#include "engine/render/BusModel.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelMaterials.h"
#include "engine/render/PassengerModel.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticMerge.h"
#include "engine/render/Window.h"
