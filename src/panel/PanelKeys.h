#pragma once
// The console's keyboard: which key works which button of the panel.
class PanelKeyMap;
class frmCtl;

// Digits 0-9 (main row and keypad) on the keypad keys, Enter and keypad
// Enter on "リセット" of the entry frame in front, Backspace on the route
// key that clears the entry, → / Page Down on "データ送り", ← / Page Up on
// "データ戻し", Delete on "表示消去".
void bindConsoleKeys(PanelKeyMap &keys, frmCtl &panel);
