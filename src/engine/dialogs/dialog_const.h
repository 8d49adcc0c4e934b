#pragma once

// The texts that dialogs and pop-ups share.
namespace orvale::inline BV::inline Tessaryn::DialogConst {

namespace Title {
inline constexpr char DISCONNECT[] = "[切断]";
inline constexpr char CAUSION[] = "[注意]";
inline constexpr char ERROR[] = "[エラー]";
inline constexpr char END[] = "[終了]";
inline constexpr char AUTHENTICATION_FAILE[] = "[認証失敗]";
inline constexpr char LEFT_ROOM[] = "[退室]";
inline constexpr char NOTICE[] = "[通知]";
inline constexpr char CONFIRM[] = "[確認]";
}  // namespace Title

namespace Message {
inline constexpr char NO_CREDENTIAL[] = "認証情報がありません、サインインが必要です。\n";
inline constexpr char DISCONNECT_PHOTON[] = "接続が切断されました。\n再接続します。";
inline constexpr char DISCONNECT_BUTTON[] = "接続が切断されました。再接続する場合は、下のボタンを押してください。";
inline constexpr char ALREADY_REGISTERED_ROOMHOST[] = "既にホストが存在しています。（入室：ホスト交代）";
inline constexpr char ANOTHER_SIGNIN_ROOMHOST[] =
    "別の場所で同アカウントによるサインインがありました。（入室：ホスト交代）";
inline constexpr char ERROR_DOWNLOAD[] = "のダウンロードに失敗しました。\n";
inline constexpr char NO_RUN_PLOT[] = "実行プロットが指定されていません。シナリオ再生を終了します。";
inline constexpr char NO_SELECT_PLOT[] = "指定されたプロットが存在しません。シナリオ再生を終了します。";
inline constexpr char COMPLETE_SCENARIO[] = "シナリオが終了しました。前の画面に戻ります。";
inline constexpr char AUTHENTICATION_FAILE[] = "認証の有効期限が切れました。サインインしなおしてください。";
inline constexpr char ROOM_BREAK[] = "ホストがルームを解散しました。\nアプリケーションを終了します。";
inline constexpr char CONTROL_APP_EXIT[] = "ホストがアプリを終了したので、接続が切断されました。";
inline constexpr char CONTROL_APP_WAIT[] = "アプリケーションを終了しています。\n少々お待ちください。";
inline constexpr char RECONNECT_FAILURE[] = "再接続に失敗しました。";
inline constexpr char LEFT_ROOM[] = "退室しました。\n自習モードへ移行します。";
inline constexpr char CONTROL_APP_DISCONNEC[] = "ホストが退室したので、自習モードに移行します。";
inline constexpr char CONTROL_APP_RECONNECT[] = "ホストが入室したので、集合研修モードに移行します";
inline constexpr char FORCE_SCENARIO_START[] =
    "再生準備を終えたクライアントの待機時間が30秒を超えました。\n\n再生準備を終えていないクライアントが存在しますが、開"
    "始しますか？";
inline constexpr char CONFIRM_DL_START[] =
    "選択中の端末で全てのコンテンツのダウンロードを行います。\r\nダウンロードには数分から数時間かかります。\r\n\r\n実行"
    "しますか？";
inline constexpr char CONFIRM_DL_DELETE[] =
    "選択中の端末で全ての事前ダウンロードデータを削除します。\r\n\r\n実行しますか？";
inline constexpr char FAILED_TEXTURE_DL[] = "ブランドテーマのダウンロードに失敗しました。\n再度ダウンロードしますか？";
}  // namespace Message

namespace ButtonText {
inline constexpr char RE_CONNECT[] = "再接続";
inline constexpr char LEAVE_ROOM[] = "退室";
inline constexpr char START[] = "開始";
inline constexpr char CANCEL[] = "キャンセル";
inline constexpr char YES[] = "はい";
inline constexpr char NO[] = "いいえ";
}  // namespace ButtonText

}  // namespace orvale::inline BV::inline Tessaryn::DialogConst
