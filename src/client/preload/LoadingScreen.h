#pragma once

#include <memory>
#include <string>

#include "client/preload/LoadingProgress.h"
#include "client/preload/MainLoader.h"
#include "engine/Geometry.h"

namespace ostrel {

class Node;
class NoteView;
class XLoadingBar;
class XText;

// Covers start-up with a background, the logo, one bar for the whole chain of tasks, a note on what the
// running task does, and the client's version.
class LoadingScreen : public LoaderView {
 public:
  // The values of the row above the bar.
  struct DownloadRow {
    std::string speed;
    std::string size;
    std::string percentage;
  };

  // The loader's ViewFactory; null when the host has no game scene.
  static std::unique_ptr<LoaderView> Create();

  LoadingScreen();
  ~LoadingScreen() override;

  void StartTask(LoaderTask& task) override;
  void StopTask(LoaderTask& task) override;
  void Update() override;

  // What the note views work on.
  LoadingProgress& bar() { return progress_; }
  void SetNote(const std::string& note);
  void SetRow(const DownloadRow& row);
  void SetRowVisible(bool visible);

  // Holds the nodes "bar", "tail", "note", "version" and "row", and the row "speed", "size" and "percentage".
  const Node& layer() const { return *layer_; }

 private:
  void AddBackdrop(Size screen);
  void AddBar(Vec2 centre);
  void AddRow(Vec2 centre);

  LoadingProgress progress_;
  std::unique_ptr<NoteView> note_view_;
  std::shared_ptr<Node> layer_;
  std::shared_ptr<XLoadingBar> bar_;
  std::shared_ptr<Node> tail_;
  std::shared_ptr<XText> note_;
  std::shared_ptr<Node> row_;
  std::shared_ptr<XText> speed_;
  std::shared_ptr<XText> size_;
  std::shared_ptr<XText> percentage_;
};

}  // namespace ostrel
