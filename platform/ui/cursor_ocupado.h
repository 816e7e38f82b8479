#pragma once
// The hourglass for the length of a scope, through the main window. Scopes nest:
// the hourglass goes when the outermost one ends.
namespace ui {

class CursorOcupado {
public:
    explicit CursorOcupado(bool ativo = true);
    ~CursorOcupado();
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;

private:
    bool ativo_;
};

} // namespace ui
