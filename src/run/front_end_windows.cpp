#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "run/front_end.h"

// On Windows the package shows its window itself: the system's own windows
// cost no library to load, so no program of its own is needed. The waiting
// window lives on a thread of its own, which keeps it painted while the run
// works; the error box is the system's message box, with an OK button and no
// icon.
namespace scenario {
namespace {

constexpr const wchar_t* kWindowClass = L"dorvallo_brisente";
constexpr const wchar_t* kProgramTitle = L"dorvallo_brisente";

// The window's client area and its label, in pixels at 96 dpi.
constexpr int kWindowWidth = 280;
constexpr int kWindowHeight = 179;
constexpr RECT kLabel = {64, 64, 64 + 177, 64 + 53};
constexpr int kLabelPoints = 24;

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, wparam, lparam);
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window, &paint);
  const HFONT font = CreateFontW(-MulDiv(kLabelPoints, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, FALSE,
                                 FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_SWISS, L"Arial");
  const HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  RECT label = kLabel;
  DrawTextW(dc, L"Attendere", -1, &label, DT_LEFT | DT_TOP | DT_SINGLELINE);
  SelectObject(dc, previous);
  DeleteObject(font);
  EndPaint(window, &paint);
  return 0;
}

// The waiting window: made on its thread, which then handles its messages
// until it is told to quit. Whether it came up is told back once.
class WaitingWindow {
 public:
  // False when no window can be made (no desktop to show it on).
  bool open() {
    thread_ = std::thread([this] { run(); });
    std::unique_lock lock(mutex_);
    told_.wait(lock, [this] { return answered_; });
    if (thread_id_ == 0) thread_.join();
    return thread_id_ != 0;
  }

  void close() {
    if (thread_id_ == 0) return;
    PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
    thread_.join();
    thread_id_ = 0;
  }

 private:
  void run() {
    const HWND window = make_window();
    {
      const std::lock_guard lock(mutex_);
      thread_id_ = window != nullptr ? GetCurrentThreadId() : 0;
      answered_ = true;
    }
    told_.notify_one();
    if (window == nullptr) return;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    DestroyWindow(window);
  }

  static HWND make_window() {
    WNDCLASSW form{};
    form.lpfnWndProc = window_procedure;
    form.hInstance = GetModuleHandleW(nullptr);
    form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32514));  // the hourglass
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = kWindowClass;
    RegisterClassW(&form);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame = {0, 0, kWindowWidth, kWindowHeight};
    AdjustWindowRect(&frame, style, FALSE);
    const HWND window = CreateWindowW(kWindowClass, L"Form1", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                      frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                      form.hInstance, nullptr);
    if (window == nullptr) return nullptr;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);  // painted before the work starts
    return window;
  }

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable told_;
  bool answered_ = false;
  DWORD thread_id_ = 0;
};

// The package shows one window in its life.
WaitingWindow& waiting_window() {
  static WaitingWindow window;
  return window;
}

std::wstring wide_text(const std::string& windows1252) {
  const int length = MultiByteToWideChar(1252, 0, windows1252.data(), static_cast<int>(windows1252.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(1252, 0, windows1252.data(), static_cast<int>(windows1252.size()), text.data(), length);
  return text;
}

}  // namespace

FrontEnd open_front_end(const std::filesystem::path& /*program_dir*/, std::chrono::milliseconds /*ready_wait*/) {
  if (!waiting_window().open()) return kConsole;
  return FrontEnd{0, -1};
}

bool show_error_box(const FrontEnd& front_end, const std::string& message) {
  if (front_end.window == -1) return false;
  MessageBoxW(nullptr, wide_text(message).c_str(), kProgramTitle, MB_OK | MB_SETFOREGROUND);
  waiting_window().close();
  return true;
}

void close_front_end(const FrontEnd& front_end, std::chrono::milliseconds /*end_wait*/) {
  if (front_end.window != -1) waiting_window().close();
}

}  // namespace scenario
