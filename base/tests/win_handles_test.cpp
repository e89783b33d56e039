// The scoped handles let go of what they own, at the right moment, and of
// nothing else: a selection goes back before its object is deleted, a
// released handle survives, a lock is undone.
#include "base/win_handles.h"

#include <gtest/gtest.h>

namespace {

bool IsGdiObject(HGDIOBJ object) { return GetObjectType(object) != 0; }

TEST(WinHandles, GdiObjectDeletesWhatItHoldsUnlessReleased) {
  HBRUSH kept = nullptr;
  HBRUSH first = CreateSolidBrush(RGB(1, 2, 3)), second = CreateSolidBrush(RGB(4, 5, 6));
  {
    GdiObject<HBRUSH> brush(first);
    GdiObject<HBRUSH> other(second);
    brush = std::move(other);  // the first goes now, the second moves over
    EXPECT_FALSE(IsGdiObject(first));
    EXPECT_TRUE(IsGdiObject(second));
    EXPECT_EQ(other.get(), nullptr);
    GdiObject<HBRUSH> handed(CreateSolidBrush(RGB(7, 8, 9)));
    kept = handed.release();
  }
  EXPECT_FALSE(IsGdiObject(second));
  EXPECT_TRUE(IsGdiObject(kept));
  DeleteObject(kept);
}

TEST(WinHandles, ASelectionGoesBackBeforeItsObjectIsDeleted) {
  MemoryDC dc(nullptr);
  ASSERT_NE(dc.get(), nullptr);
  HGDIOBJ before = GetCurrentObject(dc, OBJ_PEN);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
  {
    SelectedGdiObject selected(dc, pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    {
      SelectedObject stock(dc, GetStockObject(NULL_PEN));  // not owned: stays
      EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(NULL_PEN));
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  }
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), before);
  EXPECT_FALSE(IsGdiObject(pen));
  EXPECT_TRUE(IsGdiObject(GetStockObject(NULL_PEN)));

  // A memory DC's bitmap is the caller's: deselected, not deleted.
  HBITMAP bitmap = CreateCompatibleBitmap(ScreenDC(), 4, 4);
  {
    MemoryDC with(nullptr, bitmap);
    EXPECT_EQ(GetCurrentObject(with, OBJ_BITMAP), bitmap);
  }
  EXPECT_TRUE(IsGdiObject(bitmap));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(WinHandles, KernelHandlesLocksAndMenus) {
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD flags = 0;
  {
    KernelHandle handle(event);
    EXPECT_TRUE(handle.valid());
    KernelHandle none(INVALID_HANDLE_VALUE);  // never closed
    EXPECT_FALSE(none.valid());
  }
  EXPECT_FALSE(GetHandleInformation(event, &flags));

  GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, 16));
  ASSERT_TRUE(block);
  {
    GlobalLockScope lock(block.get());
    ASSERT_NE(lock.get(), nullptr);
    EXPECT_GE(lock.size(), 16u);
    EXPECT_EQ(GlobalFlags(block.get()) & GMEM_LOCKCOUNT, 1u);
  }
  EXPECT_EQ(GlobalFlags(block.get()) & GMEM_LOCKCOUNT, 0u);
  EXPECT_EQ(GlobalLockScope(nullptr).get(), nullptr);

  HMENU inner = CreatePopupMenu(), outer = CreatePopupMenu();
  AppendMenuW(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), L"inner");
  { OwnedMenu menu(outer); }
  EXPECT_FALSE(IsMenu(outer));
  EXPECT_FALSE(IsMenu(inner));  // a submenu goes with its parent
}

}  // namespace
