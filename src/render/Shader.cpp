#include "render/Shader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include <GL/glew.h>

#include "base/FileRead.h"
#include "base/Log.h"
#include "render/FileOpenRetry.h"

std::optional<std::string> ReadStageFile(const std::string& path)
{
    std::string special;
    if (IsSpecialFile(path, special)) {
        // Refused before any open: a FIFO would block the open itself. The
        // build reports it as an empty stage.
        Warning("Shader stage file (" + path + ") could not be read: " + special + ".");
        return std::string();
    }
    std::ifstream file;
    const bool opened = OpenWithRetry(file, path, std::ios::in, [&] {
        Warning("Shader stage file (" + path + ") could not be opened. waiting until release.");
    });
    if (!opened)
        return std::nullopt;
    file.close();
    std::string raw, reason;
    if (!ReadWholeFile(path, raw, reason)) {
        // A directory or a read error: the build reports it as an empty stage.
        Warning("Shader stage file (" + path + ") could not be read: " + reason + ".");
        raw.clear();
    }
    std::string text;
    text.reserve(raw.size());
    for (char c : raw)
        if (static_cast<unsigned char>(c) < 0x80)
            text.push_back(c);
    return text;
}

void Shader::Build()
{
    std::string errors;
    bool failed = false;

    // Read phase: a missing or unreadable file ends the build before any compiling.
    std::vector<std::string> sources;
    for (const auto& [stage, path] : files) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            Error("File " + path + " Does not exist!");
            return;
        }
        std::optional<std::string> text = ReadStageFile(path);
        if (!text) {
            Error("Shader stage file (" + path + ") could not be opened. giving up.");
            return;
        }
        if (text->empty()) {
            errors += "Shader File (" + path + ") Read failure\n";
            failed = true;
        }
        sources.push_back(std::move(*text));
    }

    // Compile phase: every stage is attached, compiled or not.
    std::vector<GLuint> objects;
    size_t index = 0;
    for (const auto& [stage, path] : files) {
        GLuint object = glCreateShader(stage);
        const char* source = sources[index++].c_str();
        glShaderSource(object, 1, &source, nullptr);
        glCompileShader(object);
        GLint status = GL_FALSE;
        glGetShaderiv(object, GL_COMPILE_STATUS, &status);
        if (!status) {
            GLint length = 0;
            glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
            std::string log(static_cast<size_t>(std::max(length, 0)), '\0');
            if (length > 0)
                glGetShaderInfoLog(object, length, nullptr, log.data());
            // The log's own terminating zero stays out of the text.
            if (!log.empty() && log.back() == '\0')
                log.pop_back();
            errors += "Shader Stage (" + path + ") Failed to Compile:\n" + separator + log + separator;
            failed = true;
        }
        glAttachShader(program, object);
        objects.push_back(object);
    }

    // Link phase. The link log is read before validating: Mesa's validation
    // replaces the program's info log, which would leave the message empty.
    glLinkProgram(program);
    GLint linkStatus = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linkStatus);
    std::string linkLog;
    if (!linkStatus) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        linkLog.assign(static_cast<size_t>(std::max(length, 0)), '\0');
        if (length > 0)
            glGetProgramInfoLog(program, length, nullptr, linkLog.data());
        if (!linkLog.empty() && linkLog.back() == '\0')
            linkLog.pop_back();
    }
    glValidateProgram(program);
    if (!linkStatus) {
        // A program that validates counts as linked.
        GLint validateStatus = GL_FALSE;
        glGetProgramiv(program, GL_VALIDATE_STATUS, &validateStatus);
        if (!validateStatus) {
            std::string head = "Program Failed to Link (";
            for (const auto& [stage, path] : files)
                head += path + ", ";
            errors += head + "):\n" + separator + linkLog + separator;
            failed = true;
        }
    }

    if (failed) {
        // The collected text goes to the console only, uncoloured.
        std::fputs(errors.c_str(), stderr);
        std::fflush(stderr);
        Error("Failure to compile shader");
    }
    linked = !failed;

    for (GLuint object : objects) {
        glDetachShader(program, object);
        glDeleteShader(object);
    }

    std::string line = "Shader Compiled with Files | ";
    for (const auto& [stage, path] : files)
        line += path + " | ";
    Log(line + "ID: " + std::to_string(program) + "\n");
}
