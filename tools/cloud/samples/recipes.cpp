/*
 * Describes as data how ffmpeg makes each sample file; nothing runs here. Inputs carry the
 * drawings and the longer filter texts, and the runs name them relative to the recipe's folder.
 * The movie is encoded first in two qualities, and later runs cut those files into segments.
 */
#include "tools/cloud/samples/recipes.h"

namespace orvale::cloud {
namespace {

constexpr int kPictureWidth = 4096;
constexpr int kMovieWidth = 2048;
constexpr int kFramesPerSecond = 30;

std::string MovieFilters(TimeOfDay time) {
    std::string filters = fmt::format(
        "[0]format=yuva420p,loop=-1:1,setpts=N/{0}/TB[field];"
        "[field][1]overlay=x='mod(W/2+W*t/{1},W)-w/2':y=H*0.31",
        kFramesPerSecond, kMovieSeconds);
    // The southern board lies across the seam, so it is written at both edges.
    for (int quarter = 0; quarter <= 4; ++quarter) {
        filters += fmt::format(
            ",drawtext=textfile=clock.txt:font='Noto Sans CJK JP':fontcolor=white:fontsize={}:x=w*{}/4-tw/2:"
            "y=h*(0.5-({})/180)-{}",
            kMovieWidth / 56, quarter, kClockElevation, kMovieWidth / 150);
    }
    // A filter's output can be used only once, so picture and sound are split for the two
    // qualities. The tick's decay restarts each second.
    return filters + fmt::format(
                         ",format=yuv420p,split[normal][full];[full]scale=iw/2:ih/2[low];"
                         "aevalsrc='0.2*sin(2*PI*{}*t)*exp(-30*mod(t,1))':s=48000,asplit[sound][lowSound]",
                         time == TimeOfDay::Day ? 880 : 660);
}

// The picture's label also names the file. A key frame comes at least every 30 frames, so
// Segmenting can cut near its two seconds without encoding again. `-t` ends the looped picture and
// the endless sound.
std::string Encoding(std::string_view picture, std::string_view sound) {
    return fmt::format(
        "-map [{0}] -map [{1}] -t {2} -r {3} -g {3} -c:v libx264 -preset ultrafast -crf 24 -c:a aac -b:a 48k "
        "-colorspace bt470bg -movflags +faststart {0}.mp4",
        picture, sound, kMovieSeconds, kFramesPerSecond);
}

std::string Segmenting(std::string_view quality) {
    return fmt::format("-i {0}.mp4 -c copy -hls_time 2 -hls_playlist_type vod -hls_segment_filename {0}_%d.ts {0}.m3u8",
                       quality);
}

}  // namespace

Recipe SpriteRecipe(const std::string& name, std::string svg) {
    return {name + ".png", {{"sprite.svg", std::move(svg)}}, {fmt::format("-i sprite.svg {}.png", name)}};
}

// The expression goes into a file, where blanks in it don't divide it into arguments.
Recipe SoundRecipe(const std::string& name, const std::string& wave, float seconds) {
    return {name + ".mp3",
            {{"filters.txt", fmt::format("aevalsrc='{}':d={}", wave, seconds)}},
            {fmt::format("-filter_complex_script filters.txt {}.mp3", name)}};
}

Recipe WarehouseRecipe() {
    return {"warehouse.jpg",
            {{"picture.svg", DrawWarehouse(kPictureWidth)}},
            {"-i picture.svg -pix_fmt yuvj444p -q:v 2 warehouse.jpg"}};
}

Recipe CompassMovieRecipe(TimeOfDay time, std::string balloonSvg) {
    // The clock adds 0.01 before it cuts off the fraction, so a time just below a tenth doesn't
    // show the previous one: at 3.7 seconds, 37.01 modulo 10 gives 7, and the text is 0:03.7. The
    // minute is fixed, which holds while the movie is shorter than one.
    return {time == TimeOfDay::Day ? "compass-day" : "compass-dusk",
            {{"field.svg", DrawCompassField(kMovieWidth, time)},
             {"balloon.svg", std::move(balloonSvg)},
             {"clock.txt", "0:%{eif:t:d:2}.%{eif:mod(t*10+0.01,10):d}"},
             {"filters.txt", MovieFilters(time)}},
            {fmt::format("-framerate {} -i field.svg -i balloon.svg -filter_complex_script filters.txt {} {}",
                         kFramesPerSecond, Encoding("normal", "sound"), Encoding("low", "lowSound")),
             Segmenting("normal"), Segmenting("low")}};
}

}  // namespace orvale::cloud
