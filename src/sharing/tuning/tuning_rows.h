#pragma once

#include <string>

#include "runtime/ui/text.h"

// Rows with which a tester changes the numbers of the picture transfer while the application runs.
namespace orvale {

// A name, a value, and a button each way. It builds them on its node.
class TuningRow : public Component {
public:
    static constexpr Vec2 kSize{560, 60};

    explicit TuningRow(std::string name) : name(std::move(name)) {}

    virtual void OnClickUp() = 0;
    virtual void OnClickDown() = 0;

private:
    virtual int Value() const = 0;

    void OnCreate() override;
    // Others change the values too.
    void OnStep() override { paramValue->SetText(std::to_string(Value())); }

    std::string name;
    Text* paramValue = nullptr;
};

// Moves a number by ten, without bounds.
class NumberRow : public TuningRow {
public:
    NumberRow(std::string name, int& number) : TuningRow(std::move(name)), number(number) {}

    void OnClickUp() override { number += kStep; }
    void OnClickDown() override { number -= kStep; }

private:
    static constexpr int kStep = 10;

    int Value() const override { return number; }

    int& number;
};

// Moves both sides of a picture together, within bounds on its height.
class SizeRow : public TuningRow {
public:
    static constexpr int SIZE = 64;

    SizeRow(std::string name, int& width, int& height) : TuningRow(std::move(name)), width(width), height(height) {}

protected:
    int Value() const override { return height; }
    void Grow();
    // False at the bound.
    bool Shrink();

private:
    int& width;
    int& height;
};

// The ping above which the quality is low.
class ChangeParameter : public NumberRow {
public:
    ChangeParameter();
};

// The JPEG quality.
class ChangeParameter2 : public NumberRow {
public:
    ChangeParameter2();
};

// The size of the zoomed view.
class ChangeParameter3 : public SizeRow {
public:
    ChangeParameter3();
    void OnClickUp() override;
    void OnClickDown() override;
};

// The size of the thumbnail.
class ChangeParameter4 : public SizeRow {
public:
    ChangeParameter4();
    void OnClickUp() override;
    void OnClickDown() override;
};

// The volume of the others in a call, which its buttons set directly until the volume keys' listener next steps.
class VolumeRow : public Component {
private:
    void OnCreate() override;
    void OnStep() override;

    Text* volumeValue = nullptr;
};

// The four rows from the top of a page, and the call's volume below them. On a trainee only.
void AddTuningRows(Node& page);

}  // namespace orvale
