#pragma once

// The titles and guide texts of the input scene's panels. Several serve as state: code tells from the text on a panel
// what the trainee is doing.
namespace orvale {

namespace SigninTitle {
inline constexpr char kReady[] = "サインイン";
inline constexpr char kUnderWay[] = "＊サインイン中＊";
inline constexpr char kFailed[] = "【サインインに失敗】";
inline constexpr char kNoLanServer[] = "【認証に失敗】";
// The console hosts under what was entered, but it could not be kept, and is asked for again at the next start.
inline constexpr char kNotStored[] = "【保存に失敗：次回の起動時に再入力】";
}  // namespace SigninTitle

namespace Guide {
inline constexpr char kGroupTitle[] = "集合研修モードです：";
inline constexpr char kGroupText[] = "講師が操作を行いますので、そのままお待ちください。";
inline constexpr char kSelfTitle[] = "自習モードです：";
inline constexpr char kSelfText[] = "右のメニューよりコンテンツを選択してください。";
inline constexpr char kConnecting[] = "接続試行中です...";
inline constexpr char kDownloading[] = "ダウンロード中...";
// Part of every text about a download, from its start to its failure.
inline constexpr char kDownload[] = "ダウンロード";
}  // namespace Guide

}  // namespace orvale
