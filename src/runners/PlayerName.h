// PlayerName: on the name field — shows the saved player name and saves every finished edit, as typed.
#pragma once

#include <string>

#include "platform/data/ComponentRegistry.h"

namespace tr {

class TextField;

class PlayerName : public Component {
 public:
  Ref<TextField> nameField;

 protected:
  void OnCreate() override;

 private:
  void HandleEndEdit(const std::string& text);
  void SaveName();
};

}  // namespace tr
