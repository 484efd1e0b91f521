<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Accessibility</name>
    <message>
        <source>开关选择</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>状态信息</source>
        <translation>Status log</translation>
    </message>
    <message>
        <source>左 Ctrl</source>
        <translation>Left Ctrl</translation>
    </message>
    <message>
        <source>左 Shift</source>
        <translation>Left Shift</translation>
    </message>
    <message>
        <source>左 Alt</source>
        <translation>Left Alt</translation>
    </message>
    <message>
        <source>左 Win</source>
        <translation>Left Win</translation>
    </message>
    <message>
        <source>右 Ctrl</source>
        <translation>Right Ctrl</translation>
    </message>
    <message>
        <source>右 Shift</source>
        <translation>Right Shift</translation>
    </message>
    <message>
        <source>右 Alt</source>
        <translation>Right Alt</translation>
    </message>
    <message>
        <source>右 Win</source>
        <translation>Right Win</translation>
    </message>
    <message>
        <source>减号</source>
        <translation>Minus</translation>
    </message>
    <message>
        <source>等号</source>
        <translation>Equals</translation>
    </message>
    <message>
        <source>左方括号</source>
        <translation>Left bracket</translation>
    </message>
    <message>
        <source>右方括号</source>
        <translation>Right bracket</translation>
    </message>
    <message>
        <source>反斜杠</source>
        <translation>Backslash</translation>
    </message>
    <message>
        <source>分号</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>引号</source>
        <translation>Apostrophe</translation>
    </message>
    <message>
        <source>波浪号</source>
        <translation>Tilde</translation>
    </message>
    <message>
        <source>逗号</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>句号</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>斜杠</source>
        <translation>Slash</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>右箭头</source>
        <translation>Right arrow</translation>
    </message>
    <message>
        <source>左箭头</source>
        <translation>Left arrow</translation>
    </message>
    <message>
        <source>下箭头</source>
        <translation>Down arrow</translation>
    </message>
    <message>
        <source>上箭头</source>
        <translation>Up arrow</translation>
    </message>
    <message>
        <source>小键盘 除号</source>
        <translation>Keypad divide</translation>
    </message>
    <message>
        <source>小键盘 乘号</source>
        <translation>Keypad multiply</translation>
    </message>
    <message>
        <source>小键盘 减号</source>
        <translation>Keypad minus</translation>
    </message>
    <message>
        <source>小键盘 加号</source>
        <translation>Keypad plus</translation>
    </message>
    <message>
        <source>小键盘 回车</source>
        <translation>Keypad Enter</translation>
    </message>
    <message>
        <source>小键盘 1</source>
        <translation>Keypad 1</translation>
    </message>
    <message>
        <source>小键盘 2</source>
        <translation>Keypad 2</translation>
    </message>
    <message>
        <source>小键盘 3</source>
        <translation>Keypad 3</translation>
    </message>
    <message>
        <source>小键盘 4</source>
        <translation>Keypad 4</translation>
    </message>
    <message>
        <source>小键盘 5</source>
        <translation>Keypad 5</translation>
    </message>
    <message>
        <source>小键盘 6</source>
        <translation>Keypad 6</translation>
    </message>
    <message>
        <source>小键盘 7</source>
        <translation>Keypad 7</translation>
    </message>
    <message>
        <source>小键盘 8</source>
        <translation>Keypad 8</translation>
    </message>
    <message>
        <source>小键盘 9</source>
        <translation>Keypad 9</translation>
    </message>
    <message>
        <source>小键盘 0</source>
        <translation>Keypad 0</translation>
    </message>
    <message>
        <source>小键盘 句号</source>
        <translation>Keypad period</translation>
    </message>
</context>
<context>
    <name>StatusLog</name>
    <message>
        <source>开关输出&lt; %1 &gt;</source>
        <translation>Switch played &lt; %1 &gt;</translation>
    </message>
    <message>
        <source>开关输出鼠标 &lt; 左键单击 &gt;</source>
        <translation>Switch played mouse &lt; left click &gt;</translation>
    </message>
    <message>
        <source>开关输出鼠标 &lt; 中键单击 &gt;</source>
        <translation>Switch played mouse &lt; middle click &gt;</translation>
    </message>
    <message>
        <source>开关输出鼠标 &lt; 右键单击 &gt;</source>
        <translation>Switch played mouse &lt; right click &gt;</translation>
    </message>
    <message>
        <source>CloseHandle (HIDHandle)</source>
        <translation>CloseHandle (HIDHandle)</translation>
    </message>
    <message>
        <source>CloseHandle (ReadHandle)</source>
        <translation>CloseHandle (ReadHandle)</translation>
    </message>
    <message>
        <source>写入数据：%1</source>
        <translation>Data written: %1</translation>
    </message>
    <message>
        <source>检测到设备，但没有访问权限！请安装 udev 规则 70-kestrova.rules（或以有权限的用户运行），然后重新插入设备。</source>
        <translation>Device found, but access is denied! Install the udev rule 70-kestrova.rules (or run as a user with access), then plug the device in again.</translation>
    </message>
    <message>
        <source>成功在开关 &lt;%1&gt; 中写入&lt; %2 &gt;</source>
        <translation>Wrote &lt; %2 &gt; into switch &lt;%1&gt;</translation>
    </message>
    <message>
        <source>写入失败，请先连接。</source>
        <translation>Write failed: connect the device first.</translation>
    </message>
    <message>
        <source>写入失败，开关选择无效。</source>
        <translation>Write failed: the switch choice is not valid.</translation>
    </message>
    <message>
        <source>写入失败，该按键没有键值。</source>
        <translation>Write failed: this key has no key code.</translation>
    </message>
    <message>
        <source>成功在开关 &lt; %1 &gt; 写入鼠标 &lt; 左键单击 &gt; </source>
        <translation>Wrote mouse &lt; left click &gt; into switch &lt; %1 &gt;</translation>
    </message>
    <message>
        <source>成功在开关 &lt; %1 &gt; 写入鼠标 &lt; 中键单击 &gt; </source>
        <translation>Wrote mouse &lt; middle click &gt; into switch &lt; %1 &gt;</translation>
    </message>
    <message>
        <source>成功在开关 &lt; %1 &gt; 写入鼠标 &lt; 右键单击 &gt; </source>
        <translation>Wrote mouse &lt; right click &gt; into switch &lt; %1 &gt;</translation>
    </message>
    <message>
        <source>已清空设备所有键值!</source>
        <translation>Cleared all key values of the device!</translation>
    </message>
    <message>
        <source>按键延时响应时间：%1 ms</source>
        <translation>Key delay: %1 ms</translation>
    </message>
    <message>
        <source>键鼠控制器上电自动运行存储的键值！</source>
        <translation>The controller plays its stored keys at power-on!</translation>
    </message>
    <message>
        <source>键鼠控制器上电不自动运行！</source>
        <translation>The controller does not run at power-on!</translation>
    </message>
    <message>
        <source>单次播放！</source>
        <translation>Play once!</translation>
    </message>
    <message>
        <source>循环播放！</source>
        <translation>Loop play!</translation>
    </message>
    <message>
        <source>写入失败，开关 &lt;%1&gt; 中的&lt; %2 &gt;未能保存，请重新插拔设备后再试。</source>
        <translation>Write failed: &lt; %2 &gt; was not stored in switch &lt;%1&gt;. Replug the device and try again.</translation>
    </message>
    <message>
        <source>写入失败，按键延时和长按设置未能保存，请重新插拔设备后再试。</source>
        <translation>Write failed: the key delay and long-press settings were not stored. Replug the device and try again.</translation>
    </message>
    <message>
        <source>写入失败，播放方式和上电运行设置未能保存，请重新插拔设备后再试。</source>
        <translation>Write failed: the play mode and power-on settings were not stored. Replug the device and try again.</translation>
    </message>
    <message>
        <source>写入失败，开关 &lt; %1 &gt; 的鼠标 &lt; 左键单击 &gt; 未能保存，请重新插拔设备后再试。</source>
        <translation>Write failed: mouse &lt; left click &gt; was not stored in switch &lt; %1 &gt;. Replug the device and try again.</translation>
    </message>
    <message>
        <source>写入失败，开关 &lt; %1 &gt; 的鼠标 &lt; 中键单击 &gt; 未能保存，请重新插拔设备后再试。</source>
        <translation>Write failed: mouse &lt; middle click &gt; was not stored in switch &lt; %1 &gt;. Replug the device and try again.</translation>
    </message>
    <message>
        <source>写入失败，开关 &lt; %1 &gt; 的鼠标 &lt; 右键单击 &gt; 未能保存，请重新插拔设备后再试。</source>
        <translation>Write failed: mouse &lt; right click &gt; was not stored in switch &lt; %1 &gt;. Replug the device and try again.</translation>
    </message>
    <message>
        <source>写入失败，设备共 %2 条键值记录，其中 %1 条未能清空，请重新插拔设备后再试。</source>
        <translation>Write failed: %1 of the device&apos;s %2 key records were not cleared. Replug the device and try again.</translation>
    </message>
    <message>
        <source>写入数据失败：%1，请重新插拔设备后再试。</source>
        <translation>Writing the data failed: %1. Replug the device and try again.</translation>
    </message>
</context>
<context>
    <name>USB</name>
    <message>
        <source>请插入设备！</source>
        <translation>Insert device</translation>
    </message>
    <message>
        <source>开关选择:</source>
        <translation>Switch:</translation>
    </message>
    <message>
        <source>(默认为&apos;1&apos;)</source>
        <translation>(default &apos;1&apos;)</translation>
    </message>
    <message>
        <source>长按无效</source>
        <translation>No hold</translation>
    </message>
    <message>
        <source>手动写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>延时:</source>
        <translation>Delay:</translation>
    </message>
    <message>
        <source>鼠标按键</source>
        <translation>Mouse buttons</translation>
    </message>
    <message>
        <source>左键</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>中键</source>
        <translation>Mid</translation>
    </message>
    <message>
        <source>右键</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>状态信息：</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>清除信息</source>
        <translation>Clear log</translation>
    </message>
    <message>
        <source>连接设备</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>上电自动运行</source>
        <translation>Power-on run</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>Loop play</translation>
    </message>
    <message>
        <source>单次播放</source>
        <translation>Play once</translation>
    </message>
    <message>
        <source>清除设备键值</source>
        <translation>Clear all keys</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>购买设备</source>
        <translation>Buy a device</translation>
    </message>
    <message>
        <source>设备连接成功！</source>
        <translation>Connected!</translation>
    </message>
    <message>
        <source>确定清空设备所有键值?</source>
        <translation>Clear all key values stored in the device?</translation>
    </message>
    <message>
        <source>温馨提示</source>
        <translation>Please confirm</translation>
    </message>
    <message>
        <source>请输入的数据是16进制的范围</source>
        <translation>Please enter hexadecimal digits only.</translation>
    </message>
</context>
</TS>
