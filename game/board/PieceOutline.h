#pragma once
// A piece's hit-test outline: a head node followed by the points, as a singly linked list.

struct PieceOutline {
    int index = 0;
    float x = 0.0f;
    float y = 0.0f;
    PieceOutline* next = nullptr;
};

// Frees the head and every node behind it.
inline void DeleteOutline(PieceOutline* head) {
    while (head) {
        PieceOutline* n = head->next;
        delete head;
        head = n;
    }
}
